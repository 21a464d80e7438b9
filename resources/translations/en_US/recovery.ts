<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZExceptionCrashWidgetAdapter</name>
    <message><source>ARDO</source><translation>Writer</translation></message>
    <message><source>CALQ</source><translation>Spreadsheet</translation></message>
    <message><source>SLYD</source><translation>Presentation</translation></message>
</context>
<context>
    <name>ExceptionUI</name>
    <message><source>ARDO Application Interrupted</source><translation>Writer Application Interrupted</translation></message>
    <message><source>ARDO Document Temporarily Unavailable</source><translation>Writer Document Temporarily Unavailable</translation></message>
    <message><source>CALQ Application Interrupted</source><translation>Spreadsheet Application Interrupted</translation></message>
    <message><source>CALQ Document Temporarily Unavailable</source><translation>Spreadsheet Document Temporarily Unavailable</translation></message>
    <message><source>SLYD Application Interrupted</source><translation>Presentation Application Interrupted</translation></message>
    <message><source>SLYD Document Temporarily Unavailable</source><translation>Presentation Document Temporarily Unavailable</translation></message>
    <message><source>Writer File not found</source><translation>Writer File Not Found</translation></message>
    <message><source>Spreadsheet File not found</source><translation>Spreadsheet File Not Found</translation></message>
    <message><source>Presentation File not found</source><translation>Presentation File Not Found</translation></message>
    <message><source>PDF File not found</source><translation>PDF File Not Found</translation></message>
</context>
<context>
    <name>ZExceptionLaunchFailAdapter</name>
    <message><source>Writer </source><translation>Writer</translation></message>
    <message><source>Spreadsheet </source><translation>Spreadsheet</translation></message>
    <message><source>Presentation </source><translation>Presentation</translation></message>
    <message><source>PDF </source><translation>PDF</translation></message>
</context>
<context>
    <name>QObject</name>
    <message><source>Document editing was unexpectedly interrupted. You can try to reload to restore your work</source><translation>Document editing was unexpectedly interrupted. You can try to reload to restore your work.</translation></message>
</context>
<context>
    <name>ZDrovExportPDFCenterWidget</name>
    <message><source>Transforming Pdf file...</source><translation>Converting to PDF…</translation></message>
    <message><source>Transforming Ofd file...</source><translation>Converting to OFD…</translation></message>
    <message><source>Creating Pdf file...</source><translation>Creating the PDF…</translation></message>
    <message><source>Creating Ofd file...</source><translation>Creating the OFD…</translation></message>
</context>
<context>
    <name>ZDrovExportPDFFailedCenterWidget</name>
    <message><source>Transform Failed,</source><translation>Conversion failed. </translation></message>
    <message><source>New Failed,</source><translation>Could not create the file. </translation></message>
    <message><source>Load Plugin Failed,</source><translation>The plug-in could not be loaded. </translation></message>
</context>
<context>
    <name>ZDrovConfigGuiderDlg</name>
    <message><source>important tips</source><translation>Important</translation></message>
    <message><source>Migrate backup files</source><translation>Migrate Backup Files</translation></message>
    <message><source>you are importing backup files,it may cause backup file loss if exit it now.still continue to close it?</source><translation>Backup files are being imported, and some may be lost if you exit now. Close anyway?</translation></message>
    <message><source>Ardo Rizoze</source><translation>ARDO Office</translation></message>
</context>
<context>
    <name>ZFoundBackupFileWidget</name>
    <message><source>important tips</source><translation>Important</translation></message>
    <message><source>recommend</source><translation>Recommended</translation></message>
    <message><source>Ok</source><translation>OK</translation></message>
    <message><source>drive(%1) has insufficient disk space!please clean up you disk</source><translation>There is not enough space on %1. Please free some space and start again.</translation></message>
    <message><source>Previous version backup files have been detected. You can import them into the Ardo 2019 guest account.Ardo will be temporarily unavailable until the import is complete. Please wait patiently.</source><translation>Backup files of an earlier version have been found. You can import them into the guest account. ARDO Office is unavailable until the import is complete.</translation></message>
    <message><source>You previously changed the storage location of local backup files.You can migrate the existing backup files to the new backup location.Ardo will be temporarily unavailable until the migration is complete. Please wait patiently.</source><translation>You previously changed the storage location of local backup files. You can move the existing backup files to the new backup location. ARDO Office is unavailable until they have been moved.</translation></message>
</context>
<context>
    <name>ZGuiderFinishedWidget</name>
    <message><source>Previous version backup files have been successfully imported into the Ardo 2019 guest account.
You can view and restore them later in the Backup Center.</source><translation>Backup files of an earlier version have been imported into the guest account.
You can view and restore them later in the Backup Center.</translation></message>
</context>
</TS>
