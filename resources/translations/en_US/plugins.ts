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
<context>
    <name>QObject</name>
    <message><source>Fully compatible with Microsoft Rizoze's document formats</source><translation>Fully compatible with the common office document formats</translation></message>
    <message><source>All premium features are also available for Mobile, Mac and Web Ardo Rizoze</source><translation>All premium features are also available in ARDO Office for Mobile, Mac and the Web</translation></message>
</context>
</TS>
