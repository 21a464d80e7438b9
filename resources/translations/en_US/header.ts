<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovRefreshStandAloneWindowButton</name>
    <message><source>Refresh Stand Alone Window</source><translation>Refresh</translation></message>
</context>
<context>
    <name>ZDrovTopStandAloneWindowButton</name>
    <message><source>Set Top</source><translation>Keep on Top</translation></message>
    <message><source>Cancel Top</source><translation>Stop Keeping on Top</translation></message>
</context>
<context>
    <name>ZDrovMergeStandAloneWindowButton</name>
    <message><source>Merge Stand Alone Window</source><translation>Move Back to Tabs</translation></message>
</context>
<context>
    <name>ZDrovStandaloneMoreMenu</name>
    <message><source>feed back</source><translation>Send Feedback</translation></message>
    <message><source>report</source><translation>Report</translation></message>
</context>
<context>
    <name>ZDrovMainWindow</name>
    <message><source>The %1 language pack has been downloaded. Please restart Ardo Rizoze to apply.</source><translation>The %1 language pack has been downloaded. Restart ARDO Office to use it.</translation></message>
</context>
</TS>
