<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ZMessageBoxDialog</name>
    <message><source>confirm</source><translation>OK</translation></message>
    <message><source>cancel</source><translation>Cancel</translation></message>
</context>
<context>
    <name>ZDrovUpgradeBtnPopPanel</name>
    <message><source>The new version has been launched,update for a fresh office experience!</source><translation>A new version is out. Update for a fresh office experience!</translation></message>
    <message><source>New version installed,restart to use new Ardo.</source><translation>The new version is installed. Restart to use it.</translation></message>
    <message><source>Ardo Updating</source><translation>Updating ARDO Office</translation></message>
    <message><source>New version downloading...</source><translation>Downloading the new version…</translation></message>
    <message><source>New version installing...</source><translation>Installing the new version…</translation></message>
    <message><source>Download Failed.Please retry.</source><translation>The download failed. Please retry.</translation></message>
    <message><source>Installation Failed. Please retry.</source><translation>The installation failed. Please retry.</translation></message>
    <message><source>Download Failed.Please check your network and retry.</source><translation>The download failed. Please check your network and retry.</translation></message>
    <message><source>Installation Failed. Please free up space on your computer and retry.</source><translation>The installation failed. Please free up space on your computer and retry.</translation></message>
    <message><source>Upgrade Failed.Please retry.</source><translation>The update failed. Please retry.</translation></message>
    <message><source>Download Failed.</source><translation>The download failed.</translation></message>
    <message><source>Installation Failed.</source><translation>The installation failed.</translation></message>
    <message><source>Upgrade Failed.</source><translation>The update failed.</translation></message>
    <message><source>Upgrade Failed</source><translation>Update Failed</translation></message>
    <message><source>future autoupdate</source><translation>Update automatically from now on</translation></message>
    <message><source>An exception occurred when installing the new Ardo version, you can click retry or go to</source><translation>The new version could not be installed. Click Retry, or go to </translation></message>
    <message><source>to download it.</source><translation> to download it.</translation></message>
    <message><source>The new Ardo version is ready. Click to restart the upgrade now.</source><translation>The new version of ARDO Office is ready. Click to restart and update now.</translation></message>
    <message><source>Restart Ardo to use the new version</source><translation>Restart ARDO Office to use the new version</translation></message>
</context>
<context>
    <name>ZUpdateHelper</name>
    <message><source>Ardo Rizoze</source><translation>ARDO Office</translation></message>
    <message><source>Ardo</source><translation>ARDO Office</translation></message>
    <message><source>Ardo Rizoze updates have been downloaded. Do you want to install them now?</source><translation>ARDO Office updates have been downloaded. Do you want to install them now?</translation></message>
</context>
<context>
    <name>ZX64UpgradeManager</name>
    <message><source>Downloading latest Ardo. Please stay connected.</source><translation>Downloading the latest ARDO Office. Please stay connected.</translation></message>
</context>
</TS>
