<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovWindowLoadingWidget</name>
    <message><source>You can, </source><translation>You can </translation></message>
    <message><source>File not existed</source><translation>The file does not exist</translation></message>
    <message><source>Enter Cooperation</source><translation>Joining the collaboration...</translation></message>
    <message><source>geting file status...</source><translation>Getting the file's status...</translation></message>
    <message><source>Ardo cloud space is full</source><translation>ARDO Cloud Drive is full</translation></message>
    <message><source>Your Ardo cloud space is full,unsupported transfer file</source><translation>Your ARDO Cloud Drive is full, so the file cannot be transferred.</translation></message>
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
    <message><source>It is recommended to turn on automatic backup and retrieve backup documents when Ardo is unexpectedly closed</source><translation>Turn on Auto Backup to get your documents back when ARDO Office closes unexpectedly.</translation></message>
    <message><source>The current input method affects file operations. Please switch to another input method or update to the latest version, then restart Ardo.</source><translation>The current input method affects file operations. Please switch to another input method or update it to the latest version, then restart ARDO Office.</translation></message>
    <message><source>The current input method "%1" affects file operations. Please switch to another input method or update to the latest version, then restart Ardo.</source><translation>The current input method "%1" affects file operations. Please switch to another input method or update it to the latest version, then restart ARDO Office.</translation></message>
    <message><source>The current plugin "%1" affects file operations. Please disable it and restart Ardo.</source><translation>The current plugin "%1" affects file operations. Please disable it and restart ARDO Office.</translation></message>
    <message><source>The current "%1" affects file operations. Please close it and restart Ardo.</source><translation>The current "%1" affects file operations. Please close it and restart ARDO Office.</translation></message>
</context>
<context>
    <name>ZDrovLaunchFailCrashContentWidget</name>
    <message><source>The %1Launcher is damaged and failed to start.Please click the 'View Solution' button below for assistance.</source><translation>The %1Launcher is damaged and failed to start. Please click 'View Solution' below for assistance.</translation></message>
    <message><source>Reinstall Ardo</source><translation>Reinstall ARDO Office</translation></message>
    <message><source>The program runtime environment is abnormal and the program cannot start properly. Please click the button below to Reinstall Ardo.</source><translation>The program's runtime environment is abnormal and the program cannot start properly. Please click the button below to reinstall ARDO Office.</translation></message>
    <message><source>The program runtime environment is abnormal and the program cannot start properly. Please visit our official website to reinstall Ardo.</source><translation>The program's runtime environment is abnormal and the program cannot start properly. Please visit our official website to reinstall ARDO Office.</translation></message>
    <message><source>The %1Launcher is damaged, possibly due to a malware infection. &lt;b&gt;Please use antivirus software to perform a full system scan first&lt;/b&gt;, then click the button below to reinstall Ardo.</source><translation>The %1Launcher is damaged, possibly by malware. &lt;b&gt;Please scan the whole system with antivirus software first&lt;/b&gt;, then click the button below to reinstall ARDO Office.</translation></message>
</context>
<context>
    <name>ZDrovNotFoundFileDlg</name>
    <message><source>Ardo Rizoze</source><translation>ARDO Office</translation></message>
</context>
<context>
    <name>QObject</name>
    <message><source>Reinstall Ardo</source><translation>Reinstall ARDO Office</translation></message>
    <message><source>The current input method has a compatibility issue. It is recommended to switch input methods and restart Ardo, or view detailed repair instructions.</source><translation>The current input method has a compatibility issue. Switch input methods and restart ARDO Office, or view detailed repair instructions.</translation></message>
    <message><source>The current input method "%1" has a compatibility issue. It is recommended to switch input methods and restart Ardo, or view detailed repair instructions.</source><translation>The current input method "%1" has a compatibility issue. Switch input methods and restart ARDO Office, or view detailed repair instructions.</translation></message>
    <message><source>The current plugin "%1" has a compatibility issue. It is recommended to disable it and restart Ardo, or view detailed repair instructions.</source><translation>The current plugin "%1" has a compatibility issue. Disable it and restart ARDO Office, or view detailed repair instructions.</translation></message>
    <message><source>The current "%1" has a compatibility issue. It is recommended to close it and restart Ardo.</source><translation>The current "%1" has a compatibility issue. Close it and restart ARDO Office.</translation></message>
    <message><source>This interruption was caused by a damaged disk sector. It is recommended to reinstall Ardo to another disk to fix this issue.</source><translation>This interruption was caused by a damaged disk sector. Reinstall ARDO Office on another disk to fix this issue.</translation></message>
    <message><source>The document was unexpectedly interrupted multiple times while opening. You can try to reload for a quick recovery, or reinstall Ardo to fix this issue.</source><translation>The document was interrupted several times while opening. Reload it for a quick recovery, or reinstall ARDO Office to fix this issue.</translation></message>
    <message><source>Ardo cannot be closed normally. Please ensure your document is saved before selecting "Force Close".</source><translation>ARDO Office cannot be closed normally. Make sure that your document is saved before you choose "Force Close".</translation></message>
    <message><source>Ardo Cannot Close</source><translation>ARDO Office Cannot Close</translation></message>
    <message><source>An exception caused the application to exit unexpectedly. It is recommended to reinstall Ardo to fix this issue.</source><translation>An exception made the application exit unexpectedly. Reinstall ARDO Office to fix this issue.</translation></message>
</context>
<context>
    <name>ZExceptionLaunchFailAdapter</name>
    <message><source>Abnormal runtime environment prevents the application from starting. It is recommended to reinstall Ardo.</source><translation>An abnormal runtime environment keeps the application from starting. Reinstall ARDO Office to fix it.</translation></message>
    <message><source>The startup program may be corrupted due to an expired or tampered signature. It is recommended to reinstall Ardo.</source><translation>The startup program may be damaged: its signature has expired or been tampered with. Reinstall ARDO Office to fix it.</translation></message>
    <message><source>The "%1" startup program may be corrupted due to an expired or tampered signature. It is recommended to reinstall Ardo.</source><translation>The "%1" startup program may be damaged: its signature has expired or been tampered with. Reinstall ARDO Office to fix it.</translation></message>
</context>
</TS>
