<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovApplication</name>
    <message><source>ARDO Rizoze</source><translation>ARDO Office</translation></message>
    <message><source>Ardo</source><translation>ARDO Office</translation></message>
    <message><source>Ardo Rizoze prompt</source><translation>ARDO Office</translation></message>
    <message><source>The Ardo Rizoze startup file is damaged</source><translation>The ARDO Office startup file is damaged</translation></message>
</context>
<context>
    <name>ZDrovSysInfo</name>
    <message><source>Ardo Rizoze</source><translation>ARDO Office</translation></message>
    <message><source>Ardo</source><translation>ARDO Office</translation></message>
</context>
<context>
    <name>ZDrovClientProcessManager</name>
    <message><source>Ardo has encountered a problem and needs to close. We are sorry for the inconvenience.</source><translation>ARDO Office has encountered a problem and needs to close. We are sorry for the inconvenience.</translation></message>
</context>
</TS>
