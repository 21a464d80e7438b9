<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZLumoLoginProtocolDlg</name>
    <message><source>ProtocolDetail</source><translation>Before you begin, please read the License Agreement and the Privacy Agreement. The links below open them in your browser.

The License Agreement sets out the terms on which you may use this software. The Privacy Agreement explains which information the software handles, and why.

Choose Agree to accept both and go on. If you choose Disagree, the program closes and asks again the next time you start it.</translation></message>
    <message><source>Read and agree to use Tolvane Rizoze Software</source><translation>I have read and agree to the</translation></message>
    <message><source>Agree to the agreement</source><translation>Agree</translation></message>
    <message><source>Disagree agreement</source><translation>Disagree</translation></message>
    <message><source>Welcome to Ardo 2019</source><translation>Welcome to ARDO Office</translation></message>
</context>
<context>
    <name>ZxDrovEulaDlg</name>
    <message><source>offical website</source><translation>the official website</translation></message>
</context>
<context>
    <name>ZDrovStartup</name>
    <message><source>Ardo Rizoze</source><translation>ARDO Office</translation></message>
    <message><source>The request is too long to be passed to the running Ardo Rizoze, and has not been carried out.</source><translation>The request is too long to be passed to the running ARDO Office, and has not been carried out.</translation></message>
</context>
<context>
    <name>zmultilang::ZLangSwitchManager</name>
    <message><source>Changing the language to %1 requires restarting Ardo Rizoze. Please make sure you have saved all your work.</source><translation>Changing the language to %1 requires restarting ARDO Office. Please make sure that you have saved all your work.</translation></message>
</context>
</TS>
