<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovTabMenu</name>
    <message><source>canel fixed tab</source><translation>Unpin Tab</translation></message>
</context>
</TS>
