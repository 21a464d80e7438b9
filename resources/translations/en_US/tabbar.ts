<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovTabBarMetrics</name>
    <message><source>NewTab</source><translation>New Tab</translation></message>
    <message><source>PlexaTab</source><translation>Templates</translation></message>
    <message><source>EduWorkBench</source><translation>Education Workbench</translation></message>
    <message><source>TempleteShop</source><translation>Template Shop</translation></message>
    <message><source>TemplateLib</source><translation>Template Library</translation></message>
    <message><source>work with Ardo</source><translation>Work with ARDO Office</translation></message>
    <message><source>Ardo Beta Version</source><translation>ARDO Office Beta</translation></message>
    <message><source>feedback</source><translation>Feedback</translation></message>
    <message><source>upgrade</source><translation>Update</translation></message>
    <message><source>There is a new version of Ardo Rizoze. Check it out</source><translation>A new version of ARDO Office is available. Have a look</translation></message>
    <message><source>The current version is a beta version of Ardo Rizoze,which only supports use during the beta,Please install the official version after the beta expires.</source><translation>This is a beta version of ARDO Office. It works only during the beta; install the official version when that ends.</translation></message>
    <message><source>This version may have unstable programs.</source><translation>This version may be unstable. </translation></message>
    <message><source>Please pay attention to data backup during use</source><translation>Please back up your data. </translation></message>
    <message><source>Please provide us with valuable comments.</source><translation>We welcome your comments.</translation></message>
    <message><source>Scan the QR code to download Tolvane PDF for iOS
Read PDF documents anytime anywhere</source><translation>Scan for PDF on iOS
Read PDFs anywhere</translation></message>
</context>
<context>
    <name>ZDrovPlexaTabButtonCtrl</name>
    <message><source>PlexaTab</source><translation>Templates</translation></message>
</context>
<context>
    <name>ZDrovTabBarImpl</name>
    <message><source>There is a new version of Ardo Rizoze. Check it out</source><translation>A new version of ARDO Office is available. Have a look</translation></message>
    <message><source>Eduworkbench</source><translation>Education Workbench</translation></message>
    <message><source>TempleteShop</source><translation>Template Shop</translation></message>
    <message><source>work with Ardo</source><translation>Work with ARDO Office</translation></message>
    <message><source>Scan the QR code to download Tolvane PDF for iOS
Read PDF documents anytime anywhere</source><translation>Scan for PDF on iOS
Read PDFs anywhere</translation></message>
</context>
<context>
    <name>UpgradeButtonGroup</name>
    <message><source>There is a new version of Ardo Rizoze. Update right</source><translation>A new version of ARDO Office is available. Update right away</translation></message>
</context>
<context>
    <name>ZPlexaFakeBtnTabMenu</name>
    <message><source>close</source><translation>Close</translation></message>
</context>
<context>
    <name>ZTempleteShopFakeBtnTabMenu</name>
    <message><source>close</source><translation>Close</translation></message>
</context>
</TS>
