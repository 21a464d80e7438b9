<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovTabMenu</name>
    <message><source>canel fixed tab</source><translation>Unpin Tab</translation></message>
    <message><source>fixed tab</source><translation>Pin Tab</translation></message>
    <message><source>stand alone window</source><translation>Open in Separate Window</translation></message>
    <message><source>close</source><translation>Close</translation></message>
    <message><source>close other tabs</source><translation>Close Other Tabs</translation></message>
    <message><source>save</source><translation>Save</translation></message>
    <message><source>save as</source><translation>Save As</translation></message>
    <message><source>rename</source><translation>Rename</translation></message>
    <message><source>refresh page</source><translation>Refresh Page</translation></message>
    <message><source>view/edit with others together</source><translation>View and Edit with Others</translation></message>
    <message><source>send file</source><translation>Send File</translation></message>
    <message><source>copy link</source><translation>Copy Link</translation></message>
    <message><source>send to my device</source><translation>Send to My Device</translation></message>
    <message><source>locate file location</source><translation>Open File Location</translation></message>
    <message><source>history version</source><translation>Version History</translation></message>
    <message><source>file information</source><translation>File Information</translation></message>
</context>
<context>
    <name>ZDrovTabWebAppMenu</name>
    <message><source>refresh page</source><translation>Refresh Page</translation></message>
    <message><source>feed back</source><translation>Send Feedback</translation></message>
    <message><source>report</source><translation>Report</translation></message>
</context>
<context>
    <name>ZDrovTabCloseOtherWidget</name>
    <message><source>right</source><translation>To the Right</translation></message>
    <message><source>all</source><translation>All</translation></message>
</context>
<context>
    <name>ZDrovTab</name>
    <message><source>MyCenter</source><translation>My Center</translation></message>
</context>
</TS>
