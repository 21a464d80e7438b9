<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZDrovArdoSubPage</name>
    <message><source>view/edit with others together</source><translation>View and Edit with Others</translation></message>
    <message><source>send file</source><translation>Send File</translation></message>
    <message><source>transfer to my device</source><translation>Send to My Device</translation></message>
    <message><source>More share action</source><translation>More Ways to Share</translation></message>
    <message><source>share send</source><translation>Share</translation></message>
    <message><source>history version</source><translation>Version History</translation></message>
    <message><source>whether to save the document?</source><translation>Save the document?</translation></message>
    <message><source>whether to save changes to %1</source><translation>Do you want to save the changes to %1?</translation></message>
    <message><source>Save(&amp;S)</source><translation>&amp;Save</translation></message>
    <message><source>No save(&amp;N)</source><translation>Do&amp;n't Save</translation></message>
    <message><source>[preview]</source><translation>[Preview] </translation></message>
    <message><source>Save To Cloud</source><translation>Save to Cloud</translation></message>
    <message><source>Save To ARDO Drive</source><translation>Save to ARDO Drive</translation></message>
</context>
</TS>
