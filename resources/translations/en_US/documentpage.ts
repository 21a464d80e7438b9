<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovArdoPage</name>
    <message><source>newdoc.docx</source><translation>Document</translation></message>
    <message><source>newdoc.xlsx</source><translation>Workbook</translation></message>
    <message><source>newdoc.pptx</source><translation>Presentation</translation></message>
    <message><source>newdoc.pdf</source><translation>PDF</translation></message>
</context>
</TS>
