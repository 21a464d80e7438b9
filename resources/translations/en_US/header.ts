<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovRefreshStandAloneWindowButton</name>
    <message><source>Refresh Stand Alone Window</source><translation>Refresh</translation></message>
</context>
<context>
    <name>ZDrovTopStandAloneWindowButton</name>
    <message><source>Set Top</source><translation>Keep on Top</translation></message>
    <message><source>Cancel Top</source><translation>Stop Keeping on Top</translation></message>
</context>
<context>
    <name>ZDrovMergeStandAloneWindowButton</name>
    <message><source>Merge Stand Alone Window</source><translation>Move Back to Tabs</translation></message>
</context>
<context>
    <name>ZDrovStandaloneMoreMenu</name>
    <message><source>feed back</source><translation>Send Feedback</translation></message>
    <message><source>report</source><translation>Report</translation></message>
</context>
<context>
    <name>ZDrovMainWindow</name>
    <message><source>The %1 language pack has been downloaded. Please restart Ardo Rizoze to apply.</source><translation>The %1 language pack has been downloaded. Restart ARDO Office to use it.</translation></message>
</context>
<context>
    <name>ZDrovUnloginExitDlg</name>
    <message><source>Exit Ardo Rizoze</source><translation>Exit ARDO Office</translation></message>
    <message><source>A logined account is needed To continue to use Ardo Rizoze beta version. Exit login panel will lead to exiting Ardo Rizoze.</source><translation>You need to be logged in to keep using this beta version of ARDO Office. Closing the login panel exits ARDO Office.</translation></message>
    <message><source>login failures are detected, you can click View Only to view the document content. In order to experience the full functionality of Ardo, please log in to Ardo as soon as possible!</source><translation>Login failed. You can click View Only to view the document. To use all of ARDO Office, please log in as soon as possible.</translation></message>
</context>
<context>
    <name>ZUnloginExitDlg</name>
    <message><source>Exit Ardo 2019</source><translation>Exit ARDO Office</translation></message>
    <message><source>A logined account is needed To continue to use 
Ardo 2019 beta version.Exit login panel will 
lead to exiting Ardo 2019.</source><translation>You need to be logged in to keep using this beta version of ARDO Office. Closing the login panel exits ARDO Office.</translation></message>
</context>
<context>
    <name>ZDrovTempLoginTypeWidget</name>
    <message><source>When Ardo is closed, the current account will automatically log out</source><translation>When ARDO Office is closed, the current account is logged out automatically</translation></message>
    <message><source>Ardo usage traces on this computer will be automatically cleared after shutdown</source><translation>Traces of ARDO Office use on this computer are cleared automatically after shutdown</translation></message>
    <message><source>Logging out of the account will automatically clear the Ardo usage history on this computer</source><translation>Logging out clears the history of ARDO Office use on this computer automatically</translation></message>
</context>
<context>
    <name>ZDrovGuestNoticeDlg</name>
    <message><source>You are not currently logged in and will user Ardo as a guest</source><translation>You are not logged in and will use ARDO Office as a guest</translation></message>
</context>
</TS>
