<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZNewToCloudContentWidget</name>
    <message><source>has successfully save to %1</source><translation>Saved to %1</translation></message>
    <message><source>open location</source><translation>Open location</translation></message>
    <message><source>don't prompt again</source><translation>Don't show again</translation></message>
    <message><source>I have question</source><translation>Learn more</translation></message>
</context>
<context>
    <name>ZDrovWebAppContentWidget</name>
    <message><source>refresh page</source><translation>Refresh Page</translation></message>
    <message><source>feed back</source><translation>Send Feedback</translation></message>
    <message><source>report</source><translation>Report</translation></message>
</context>
<context>
    <name>ZDrovOptionCenterProxy</name>
    <message><source>Restart Ardo to see changes</source><translation>Restart ARDO Office to see the changes</translation></message>
    <message><source>The settings you have changed require restarting Ardo to take effect.Click OK to apply changes and close this window, or click Cancel to undo the changes.</source><translation>The settings you have changed take effect when ARDO Office restarts. Click OK to apply the changes and close this window, or click Cancel to undo them.</translation></message>
</context>
</TS>
