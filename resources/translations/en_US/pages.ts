<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovStartPageSubPage</name>
    <message><source>StartPage</source><translation>Home</translation></message>
    <message><source>ARDO official document</source><translation>ARDO Official Document</translation></message>
    <message><source>ARDO ardo</source><translation>ARDO Writer</translation></message>
    <message><source>ARDO calq</source><translation>ARDO Spreadsheets</translation></message>
    <message><source>ARDO slyd</source><translation>ARDO Presentation</translation></message>
    <message><source>ARDO pdf</source><translation>ARDO PDF</translation></message>
    <message><source>ARDO ofd</source><translation>ARDO OFD</translation></message>
    <message><source>ARDO flow</source><translation>ARDO Flowchart</translation></message>
    <message><source>ARDO mind</source><translation>ARDO Mind Map</translation></message>
</context>
</TS>
