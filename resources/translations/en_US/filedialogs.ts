<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovApplication</name>
    <message><source>open</source><translation>Open</translation></message>
    <message><source>SaveAs</source><translation>Save As</translation></message>
    <message><source>Normal Files</source><translation>Common Documents</translation></message>
    <message><source>Pdf Files</source><translation>PDF Files</translation></message>
    <message><source>Rtf Files</source><translation>RTF Files</translation></message>
    <message><source>Ofd Files</source><translation>OFD Files</translation></message>
    <message><source>Opg Files</source><translation>OPG Files</translation></message>
    <message><source>Ceb Files</source><translation>CEB Files</translation></message>
    <message><source>Fdf Files</source><translation>FDF Files</translation></message>
    <message><source>Ebook Files</source><translation>E-books</translation></message>
    <message><source>Flow Files</source><translation>Flowcharts</translation></message>
    <message><source>Mind Files</source><translation>Mind Maps</translation></message>
</context>
<context>
    <name>ZxUnsupportedFormatDlg</name>
    <message><source>The file format and extension are inconsistent. The source file format is %1(.%2), and Ardo cannot open this type of file.</source><translation>The file format and extension do not match. The file is %1 (.%2), which ARDO Office cannot open.</translation></message>
    <message><source>The file format is %1(.%2), Ardo cannot open this file.</source><translation>The file format is %1 (.%2). ARDO Office cannot open this file.</translation></message>
</context>
<context>
    <name>ZxHtmlBrowserTipDlg</name>
    <message><source>Please do not use ARDO to open HTML files.</source><translation>Please do not use ARDO Office to open HTML files.</translation></message>
</context>
</TS>
