<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovPluginLoadWidget</name>
    <message><source>loading plugin...</source><translation>Loading the plug-in…</translation></message>
    <message><source>Load Plugin Failed,</source><translation>The plug-in could not be loaded. </translation></message>
    <message><source>Contact Customer Service</source><translation>Contact customer service</translation></message>
</context>
<context>
    <name>ZDrovPluginLoadWidget_ostrel</name>
    <message><source>loading plugin...</source><translation>Loading the plug-in…</translation></message>
    <message><source>Load Plugin Failed,</source><translation>The plug-in could not be loaded. </translation></message>
    <message><source>Contact Customer Service</source><translation>Contact customer service</translation></message>
</context>
</TS>
