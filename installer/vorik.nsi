; The installer: per user by default (no administrator rights), a Start-menu entry and an
; uninstaller that removes only what it installed.
Unicode true
; A 64-bit installer for 64-bit programs (and systems without 32-bit support).
Target amd64-unicode
!ifndef DIST
  !error "DIST must name the folder with the built programs"
!endif
!ifndef VERSION
  !error "VERSION must give the version text of src/version.h"
!endif
!ifndef ICON
  !error "ICON must name the program's .ico (the build makes it)"
!endif
!ifndef OUTFILE
  !define OUTFILE "vorik-${VERSION}-setup.exe"
!endif

Name "Vorik ${VERSION}"
OutFile "${OUTFILE}"
; The program's icon on the installer and the uninstaller too.
Icon "${ICON}"
UninstallIcon "${ICON}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Vorik"
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorik"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Vorik"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${DIST}\vorik.exe"
  File "${DIST}\tlenlist.exe"
  File "${DIST}\TransG32.dll"
  File "${DIST}\help.htm"
  File "${DIST}\capt.wav"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Vorik"
  CreateShortcut "$SMPROGRAMS\Vorik\Vorik.lnk" "$INSTDIR\vorik.exe" "" "$INSTDIR\vorik.exe" 0
  CreateShortcut "$SMPROGRAMS\Vorik\Vorik 説明書.lnk" "$INSTDIR\help.htm"
  CreateShortcut "$SMPROGRAMS\Vorik\Vorik のアンインストール.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vorik ${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vorik.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The settings (in the application-data folder) and the captures (the log folder, saved files)
; belong to the user and stay.
Section "Uninstall"
  SetShellVarContext current
  Delete "$INSTDIR\vorik.exe"
  Delete "$INSTDIR\tlenlist.exe"
  Delete "$INSTDIR\TransG32.dll"
  Delete "$INSTDIR\help.htm"
  Delete "$INSTDIR\capt.wav"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"  ; only when nothing else was put there
  Delete "$SMPROGRAMS\Vorik\Vorik.lnk"
  Delete "$SMPROGRAMS\Vorik\Vorik 説明書.lnk"
  Delete "$SMPROGRAMS\Vorik\Vorik のアンインストール.lnk"
  RMDir "$SMPROGRAMS\Vorik"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
