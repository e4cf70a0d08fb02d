; The Windows installer of Tesmira_Pro and Dormel: both programs into Program Files, a
; shortcut for each in the Start menu, an uninstaller and the entry in Add/Remove Programs.
; makensis -INPUTCHARSET UTF8 -DVERSION=<version> -DSTAGE=<folder with both .exe> -DOUTFILE=<setup.exe>
Unicode true
Target amd64-unicode  ; 64-bit stubs: the programs are 64-bit
!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\TesmiraDormel"
!define SOLVER_SHORTCUT "$SMPROGRAMS\Kvadratická rovnice.lnk"
!define DIE_SHORTCUT "$SMPROGRAMS\Hrací kostka.lnk"

Name "Tesmira_Pro a Dormel"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\TesmiraDormel"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ManifestDPIAware true
SetCompressor /SOLID lzma
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "Tesmira_Pro a Dormel"
VIAddVersionKey /LANG=0 "FileDescription" "Instalace programů Kvadratická rovnice a Hrací kostka"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "Tesmira"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright 2026 Tesmira"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

; A running program's file (or one another program holds open) can be neither replaced nor
; removed: each file is opened for writing, unshared, before anything changes, and while one
; cannot be, the user is asked to close its program (retry or cancel). Cancelled, or silent, the
; installer or uninstaller stops there with exit code 2, having changed nothing.
Var inUse  ; the program whose file is in use, as the user knows it, or ""

!macro CHECK_FILE FILE TITLE
  ${If} $inUse == ""
  ${AndIf} ${FileExists} "$INSTDIR\${FILE}"
    System::Call 'kernel32::CreateFileW(w "$INSTDIR\${FILE}", i 0x40000000, i 0, p 0, i 3, i 0, p 0) p .r9'
    ${If} $9 = -1  ; INVALID_HANDLE_VALUE
      StrCpy $inUse "${TITLE} (${FILE})"
    ${Else}
      System::Call 'kernel32::CloseHandle(p r9)'
    ${EndIf}
  ${EndIf}
!macroend

; WAIT_CLOSED <function prefix> <the work, as the messages name it, in lower case and capitalised>
;             <what is left untouched>
!macro WAIT_CLOSED UN WORK WORK_CAPITALISED UNTOUCHED
Function ${UN}WaitClosed
  ${Do}
    StrCpy $inUse ""
    !insertmacro CHECK_FILE "Tesmira_Pro.exe" "Kvadratická rovnice"
    !insertmacro CHECK_FILE "Dormel.exe" "Hrací kostka"
    ${If} $inUse == ""
      Return
    ${EndIf}
    ; (one line: a line continued inside a string would keep the next line's indent)
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Program $inUse je spuštěný, nebo jeho soubor používá jiný program. Zavřete ho a zvolte Opakovat.$\n$\nZvolíte-li Storno, ${WORK} skončí a ${UNTOUCHED}." /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Abort "${WORK_CAPITALISED} zrušena: program $inUse je spuštěný."
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro WAIT_CLOSED "" "instalace" "Instalace" "nic se nezmění"
!insertmacro WAIT_CLOSED "un." "odinstalace" "Odinstalace" "nic se neodstraní"

Section
  Call WaitClosed
  SetShellVarContext all  ; the shortcuts are every user's
  SetRegView 64
  SetOutPath "$INSTDIR"
  ; The programs' file times stay out of the installer (they get the time they are installed), so
  ; that it is the same byte for byte whenever and wherever it is built from the same programs.
  SetDateSave off
  File "${STAGE}\Tesmira_Pro.exe"
  File "${STAGE}\Dormel.exe"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  CreateShortcut "${SOLVER_SHORTCUT}" "$INSTDIR\Tesmira_Pro.exe"
  CreateShortcut "${DIE_SHORTCUT}" "$INSTDIR\Dormel.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tesmira_Pro a Dormel"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Tesmira"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tesmira_Pro.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section Uninstall
  Call un.WaitClosed
  SetShellVarContext all
  SetRegView 64
  Delete "$INSTDIR\Tesmira_Pro.exe"
  Delete "$INSTDIR\Dormel.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${SOLVER_SHORTCUT}"
  Delete "${DIE_SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
