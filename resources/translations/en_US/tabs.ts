<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovTabMenu</name>
    <message><source>canel fixed tab</source><translation>Unpin Tab</translation></message>
    <message><source>fixed tab</source><translation>Pin Tab</translation></message>
    <message><source>stand alone window</source><translation>Open in Separate Window</translation></message>
    <message><source>close</source><translation>Close</translation></message>
    <message><source>close other tabs</source><translation>Close Other Tabs</translation></message>
</context>
<context>
    <name>ZDrovTabCloseOtherWidget</name>
    <message><source>right</source><translation>To the Right</translation></message>
    <message><source>all</source><translation>All</translation></message>
</context>
<context>
    <name>ZDrovTab</name>
    <message><source>MyCenter</source><translation>My Center</translation></message>
</context>
</TS>
