<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovWindowLoadingWidget</name>
    <message><source>You can, </source><translation>You can </translation></message>
    <message><source>File not existed</source><translation>The file does not exist</translation></message>
    <message><source>Enter Cooperation</source><translation>Joining the collaboration...</translation></message>
    <message><source>geting file status...</source><translation>Getting the file's status...</translation></message>
</context>
<context>
    <name>ZLoadingtipsDefaultWidget</name>
    <message><source>Press F1 in the doucument,can quickly find and solve office problems.</source><translation>Press F1 in a document to find help quickly.</translation></message>
</context>
<context>
    <name>ZDrovNotFoundFileCenterWidget</name>
    <message><source>The following files may have been moved or deleted by another or you don't have permission to access:</source><translation>This file may have been moved or deleted, or you may not have access to it:</translation></message>
    <message><source>Try Recover File</source><translation>Try to Recover File</translation></message>
</context>
<context>
    <name>ZDrovWindowCrashCenterWidget</name>
    <message><source>How Resolve</source><translation>How to Fix</translation></message>
    <message><source>Auto Backup enabled; If there is a backup file of this document, the last backup file will be loaded</source><translation>Auto Backup is on. If this document has a backup, the latest one will be loaded.</translation></message>
    <message><source>It is recommended to turn on automatic backup and retrieve backup documents when Ardo is unexpectedly closed</source><translation>Turn on Auto Backup to get your documents back when Ardo closes unexpectedly.</translation></message>
</context>
<context>
    <name>ZDrovLaunchFailCrashContentWidget</name>
    <message><source>The %1Launcher is damaged and failed to start.Please click the 'View Solution' button below for assistance.</source><translation>The %1Launcher is damaged and failed to start. Please click 'View Solution' below for assistance.</translation></message>
</context>
<context>
    <name>ZDrovNotFoundFileDlg</name>
    <message><source>Ardo Rizoze</source><translation>ARDO Office</translation></message>
</context>
</TS>
