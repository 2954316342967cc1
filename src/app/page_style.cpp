/*
 * Returns one fixed Qt style sheet for the pages and their dialogs. It takes no input and builds
 * nothing at run time, so every call yields the same text. Rules pick widgets by type and object
 * name, by parent and child, or by the value of a dynamic property. The %NAME% colour tokens stay
 * unresolved in the returned text. Some rules use literal colours instead, which stay the same
 * whatever the theme. Among rules of equal specificity the later one wins, so moving a block can
 * change how a widget looks.
 */
#include "app/page_style.h"

namespace taktora::theme {

// Rules of the pages and their dialogs, addressed by object name or by the
// dynamic properties "role", "invalid", "focused", "ink", "compact" and "kind".
// Colours are the theme's placeholders (see fillColors).
QString pageStyleRules() {
    // Focus rules that thicken a border by 1 px take 1 px from the padding, so the widget keeps
    // its size: reflectionEntry has 1 px of border plus 10 px of padding, and 2 + 9 when focused,
    // 11 px either way. Qt matches property selectors such as [role="muted"] or [guide="checked"]
    // when a widget is polished, so code that changes such a property later must re-polish the
    // widget. Selectors compare the property's text exactly, so the values set in code must match
    // the strings written here.
    return QStringLiteral(R"(
QFrame#summaryBox, QFrame#sessionPanel {
    background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 12px; }
QFrame#targetBanner { background-color: %SOFT%; border: 1px solid %ACCENT%; border-radius: 10px; }
QFrame#targetBanner QLabel { color: %SOFTTEXT%; }
QPushButton#reflectionEntry { text-align: left; background-color: %ALT%; border: 1px solid %BORDER%; border-radius: 8px; padding: 10px 14px; }
QPushButton#reflectionEntry:hover { border: 1px solid %ACCENT%; }
QPushButton#reflectionEntry:focus { border: 2px solid %ACCENT%; padding: 9px 13px; }
QLabel[role="muted"] { color: %MUTED%; }
QLabel[role="heading"] { font-weight: 700; font-size: 11pt; }
QLabel[role="title"] { font-weight: 700; font-size: 18pt; }
QLabel[role="cardTitle"] { font-weight: 700; font-size: 13pt; }
QLabel[role="value"] { font-weight: 700; font-size: 15pt; }
QLabel[role="success"] { color: %SUCCESS%; font-weight: 700; font-size: 15pt; }
QLabel[role="error"] { color: %ERROR%; }
QLabel[role="hint"] { color: %MUTED%; font-size: 8pt; }
QLineEdit[invalid="true"] { border: 2px solid %ERROR%; padding: 4px 7px; }
QTableView#summaryTable { background-color: %SURFACE%; alternate-background-color: %ALT%; color: %TEXT%;
    gridline-color: %BORDER%; border: 1px solid %BORDER%; border-radius: 8px; }
QTableView#summaryTable QHeaderView::section { background-color: %ALT%; border: none;
    border-bottom: 1px solid %BORDER%; padding: 6px 10px; font-weight: 700; }
QToolButton#linkButton { color: %ACCENT%; background: transparent; border: 2px solid transparent; border-radius: 6px; padding: 2px 4px; }
QToolButton#linkButton:hover { text-decoration: underline; }
QToolButton#linkButton:focus { border: 2px solid %ACCENT%; }
QToolButton#linkButton:disabled { color: %MUTED%; }
QToolButton#iconButton { color: %MUTED%; background: transparent; border: 2px solid transparent; border-radius: 6px; padding: 4px; }
QToolButton#iconButton:hover { background-color: %ALT%; color: %TEXT%; }
QToolButton#iconButton:focus { border: 2px solid %ACCENT%; }
QPushButton#titleButton { color: %TEXT%; background: transparent; border: 2px solid transparent; border-radius: 8px;
    padding: 2px 4px; text-align: left; font-weight: 700; font-size: 18pt; }
QPushButton#titleButton:hover { background-color: %ALT%; }
QPushButton#titleButton:focus { border: 2px solid %ACCENT%; padding: 2px 4px; }
QFrame#targetBanner QToolButton#linkButton { color: %SOFTTEXT%; font-weight: 600; padding: 0px 2px; }
QLabel[role="warning"] { color: %WARNING%; }
QLabel#exportTitle { color: %TEXT%; font-weight: 700; font-size: 13pt; }
QLabel#exportSteps { color: %MUTED%; }
QPushButton#exportChoice { background-color: %ALT%; border: 1px solid %BORDER%; border-radius: 10px; padding: 0px; }
QPushButton#exportChoice:hover { border: 1px solid %ACCENT%; }
QPushButton#exportChoice:focus { border: 2px solid %ACCENT%; }
QPushButton#exportChoice:disabled { background-color: %SURFACE%; }
QLabel#exportChoiceLabel { color: %TEXT%; font-weight: 600; }
QLabel#exportChoiceDesc { color: %MUTED%; font-size: 9pt; }
QLabel#exportChoiceLabel:disabled { color: %MUTED%; }
QPushButton#exportCancel { color: %ACCENT%; background: transparent; border: 2px solid transparent; border-radius: 6px;
    padding: 4px 10px; font-weight: 600; }
QPushButton#exportCancel:hover { background-color: %ALT%; }
QPushButton#exportCancel:focus { border: 2px solid %ACCENT%; }
QPushButton#counterButton { padding: 0px; border-radius: 20px; font-size: 20px; font-weight: 700; }
QPushButton#counterButton:focus { padding: 0px; }
QPushButton#addStepButton { padding: 0px; font-size: 20px; font-weight: 700; }
QPushButton#addStepButton:focus { padding: 0px; }
QWidget#cycleStrip QToolButton { color: %TEXT%; background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 8px;
    padding: 4px 10px; font-weight: 600; min-width: 28px; }
QWidget#cycleStrip QToolButton:hover { background-color: %ALT%; }
QWidget#cycleStrip QToolButton:checked { color: %ONACCENT%; background-color: %ACCENT%; border-color: %ACCENT%; }
QWidget#cycleStrip QToolButton:focus { border: 2px solid %ACCENT%; }
QWidget#cycleStrip QToolButton:disabled { color: %MUTED%; }
QWidget#cycleStrip QToolButton#cycleAdd { font-size: 18px; padding: 0px; }
QLineEdit#stepName, QLineEdit#stepName:focus { background: transparent; border: none; padding: 0px; color: %TEXT%; }
QPushButton#recordingEntry { text-align: left; border: none; padding: 8px 12px; background: transparent; }
QPushButton#recordingEntry:hover { background-color: %ALT%; }
QPushButton#recordingEntry:focus { border: 2px solid %ACCENT%; padding: 6px 10px; }
QToolButton#sectionToggle { border: 2px solid transparent; background: transparent; border-radius: 8px; padding: 2px 6px;
    color: %TEXT%; }
QToolButton#sectionToggle:hover { background-color: %ALT%; }
QToolButton#sectionToggle:focus { border: 2px solid %ACCENT%; }
QTableView#cycleResultsTable { border: 1px solid %BORDER%; border-radius: 10px; }
QTableView#cycleResultsTable QHeaderView::section { background-color: %ALT%; color: %MUTED%; border: none;
    border-bottom: 1px solid %BORDER%; padding: 6px 3px; font-weight: 600; }
QWidget#recorderBar QPushButton { border-radius: 12px; padding: 6px 18px; font-size: 16px; font-weight: 600; }
QWidget#recorderBar[compact="true"] QPushButton { font-size: 13px; }
QWidget#recorderBar[ink="light"] QPushButton { color: #ffffff; background-color: rgba(255,255,255,0.16);
    border: 1px solid rgba(255,255,255,0.4); }
QWidget#recorderBar[ink="light"] QPushButton:hover { background-color: rgba(255,255,255,0.28); }
QWidget#recorderBar[ink="light"] QPushButton:pressed { background-color: rgba(255,255,255,0.4); }
QWidget#recorderBar[ink="light"] QPushButton:focus { border: 2px solid #ffffff; padding: 5px 17px; }
QWidget#recorderBar[ink="dark"] QPushButton { color: #0f172a; background-color: rgba(15,23,42,0.16);
    border: 1px solid rgba(15,23,42,0.4); }
QWidget#recorderBar[ink="dark"] QPushButton:hover { background-color: rgba(15,23,42,0.28); }
QWidget#recorderBar[ink="dark"] QPushButton:pressed { background-color: rgba(15,23,42,0.4); }
QWidget#recorderBar[ink="dark"] QPushButton:focus { border: 2px solid #0f172a; padding: 5px 17px; }
QFrame#languageCard { background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 14px; }
QWidget#languageGrid, QWidget#languageViewport { background: transparent; }
QFrame#toast { background-color: %ACCENT%; border-radius: 10px; }
QFrame#toast[kind="success"] { background-color: %SUCCESS%; }
QFrame#toast[kind="error"] { background-color: %ERROR%; }
QFrame#toast QLabel { color: #ffffff; background: transparent; }
QFrame#toast QToolButton { border: 2px solid transparent; border-radius: 6px; background: transparent; padding: 2px; }
QFrame#toast QToolButton:hover { background-color: rgba(255,255,255,40); }
QFrame#toast QToolButton:focus { border-color: #ffffff; }
QPushButton#optionPicker { padding: 7px 28px 7px 14px; }
QPushButton#optionPicker:focus { padding: 6px 27px 6px 13px; }
QPushButton#optionPicker::menu-indicator { subcontrol-origin: padding; subcontrol-position: center right; right: 9px; }
/* coaching */
QFrame#coachingCard { background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 14px; }
QFrame#measurabilityCheck, QFrame#metricBlock { background-color: %ALT%; border: 1px solid %BORDER%; border-radius: 10px; }
QLabel[role="accent"] { color: %ACCENT%; font-weight: 700; }
QLabel[role="done"] { color: %SUCCESS%; font-weight: 600; }
QLabel[role="rhetoric"] { color: %TEXT%; font-style: italic; padding-left: 14px; }
QLabel[role="badge"] { border-radius: 10px; padding: 3px 10px; font-weight: 600; }
QLabel[role="badge"][level="green"] { color: %SUCCESS%; border: 1px solid %SUCCESS%; }
QLabel[role="badge"][level="yellow"] { color: %WARNING%; border: 1px solid %WARNING%; }
QLabel[role="badge"][level="red"] { color: %ERROR%; border: 1px solid %ERROR%; }
QPushButton#modeButton { padding: 6px 14px; }
QPushButton#modeButton:focus { padding: 5px 13px; }
QPushButton#modeButton:checked, QPushButton#choiceButton:checked { font-weight: 400; }
QPushButton#progressSegment { background-color: %BORDER%; border: none; border-radius: 4px; padding: 0px; }
QPushButton#progressSegment[segment="answered"] { background-color: %SOFT%; border: 1px solid %ACCENT%; }
QPushButton#progressSegment[segment="current"] { background-color: %ACCENT%; }
QPushButton#progressSegment:focus { border: 2px solid %TEXT%; padding: 0px; }
QProgressBar#coachingProgress { background-color: %ALT%; border: none; border-radius: 3px; }
QProgressBar#coachingProgress::chunk { background-color: %ACCENT%; border-radius: 3px; }
QWidget#guideRow { border-radius: 8px; }
QWidget#guideRow[guide="checked"] { background-color: %ALT%; }
QLabel[guide="checked"] { color: %SUCCESS%; }
QLabel[guide="na"] { color: %MUTED%; text-decoration: line-through; }
QToolButton#guideTick, QToolButton#guideNa { color: %MUTED%; background-color: %SURFACE%; border: 1px solid %BORDER%;
    border-radius: 6px; padding: 2px 6px; min-width: 18px; }
QToolButton#guideTick:hover, QToolButton#guideNa:hover { border: 1px solid %ACCENT%; }
QToolButton#guideTick[guide="checked"] { color: #ffffff; background-color: %SUCCESS%; border-color: %SUCCESS%; }
QToolButton#guideNa[guide="na"] { color: %SURFACE%; background-color: %MUTED%; border-color: %MUTED%; }
QToolButton#guideTick:focus, QToolButton#guideNa:focus { border: 2px solid %ACCENT%; padding: 1px 5px; }
QPushButton#tipToggle { background-color: %SURFACE%; border: 1px dashed %ACCENT%; border-radius: 8px; padding: 0px; }
QPushButton#tipToggle QLabel { color: %ACCENT%; }
QPushButton#tipToggle:focus { border: 2px solid %ACCENT%; }
QPushButton#choiceButton { padding: 5px 12px; border-radius: 14px; }
QPushButton#choiceButton:focus { padding: 4px 11px; }
QPlainTextEdit#answerEdit, QPlainTextEdit#answerEditor, QPlainTextEdit#noteEdit { color: %TEXT%; background-color: %ALT%;
    border: 1px solid %BORDER%; border-radius: 8px; padding: 4px; }
QPlainTextEdit#answerEdit:focus, QPlainTextEdit#answerEditor:focus, QPlainTextEdit#noteEdit:focus {
    border: 2px solid %ACCENT%; padding: 3px; }
QPushButton#previousAnswer { text-align: left; background-color: %ALT%; border: 1px solid %BORDER%; border-radius: 8px;
    padding: 8px 12px; }
QPushButton#previousAnswer:hover { border: 1px solid %ACCENT%; }
QPushButton#previousAnswer:focus { border: 2px solid %ACCENT%; padding: 7px 11px; }
QListView#historyList { background: transparent; border: none; }
QTableView#coachingTableView, QTableView#frozenColumn { background-color: %SURFACE%; alternate-background-color: %ALT%;
    color: %TEXT%; border: 1px solid %BORDER%; selection-background-color: %SOFT%; selection-color: %SOFTTEXT%; }
QTableView#frozenColumn { border: none; border-right: 1px solid %BORDER%; }
QTableView#coachingTableView QHeaderView::section, QTableView#frozenColumn QHeaderView::section {
    color: %TEXT%; background-color: %ALT%; border: none; border-bottom: 1px solid %BORDER%; padding: 6px 10px; font-weight: 700; }
QTableView#coachingTableView:focus { border: 2px solid %ACCENT%; }
QTableView#coachingTableView::item, QTableView#frozenColumn::item { padding: 0px 8px; }
QFrame#columnChooser { background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 10px; }
/* page notes */
QFrame#notesCard { background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 14px; }
QListView#notesList { background: transparent; border: none; }
QToolButton#roundButton { background-color: %ACCENT%; border: 2px solid %ACCENT%; border-radius: 24px; }
QToolButton#roundButton:hover { background-color: %ACCENTHOVER%; }
QToolButton#roundButton:focus { border: 2px solid %TEXT%; }
/* value stream maps */
QFrame#workflowPanel, QFrame#blockForm { background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 12px; }
QPlainTextEdit#workflowDescription, QPlainTextEdit#blockNotes { color: %TEXT%; background-color: %ALT%;
    border: 1px solid %BORDER%; border-radius: 6px; padding: 1px 3px; }
QPlainTextEdit#workflowDescription:focus, QPlainTextEdit#blockNotes:focus { border: 2px solid %ACCENT%; padding: 0px 2px; }
QPushButton#addBlockButton { color: %MUTED%; background: transparent; border: 1px dashed %MUTED%; padding: 10px; font-weight: 600; }
QPushButton#addBlockButton:hover { color: %ACCENT%; border-color: %ACCENT%; background-color: %ALT%; }
QPushButton#addBlockButton:focus { color: %ACCENT%; border: 2px dashed %ACCENT%; padding: 9px; }
QGraphicsView#flowCanvas { border: 1px solid %BORDER%; border-radius: 10px; }
QGraphicsView#flowCanvas:focus { border-color: %ACCENT%; }
QListView#workflowList { background: transparent; border: none; }
QLabel#blockActualTime { color: %SUCCESS%; font-weight: 600; }
QFrame#blockForm QPushButton[blockType] { text-align: left; padding: 7px 10px; }
QFrame#blockForm QPushButton[blockType]:focus { padding: 6px 9px; }
QPushButton#wasteChip { border-radius: 14px; padding: 4px 12px; }
QPushButton#wasteChip:focus { padding: 3px 11px; }
QPushButton#wasteChip:checked { color: %TEXT%; font-weight: 600; }
QPushButton#wasteChip[waste="transport"]:checked { background-color: rgba(245,158,11,64); border: 1px solid rgb(245,158,11); }
QPushButton#wasteChip[waste="transport"]:checked:focus { border: 2px solid rgb(245,158,11); }
QPushButton#wasteChip[waste="inventory"]:checked { background-color: rgba(139,92,246,64); border: 1px solid rgb(139,92,246); }
QPushButton#wasteChip[waste="inventory"]:checked:focus { border: 2px solid rgb(139,92,246); }
QPushButton#wasteChip[waste="motion"]:checked { background-color: rgba(59,130,246,64); border: 1px solid rgb(59,130,246); }
QPushButton#wasteChip[waste="motion"]:checked:focus { border: 2px solid rgb(59,130,246); }
QPushButton#wasteChip[waste="waiting"]:checked { background-color: rgba(239,68,68,64); border: 1px solid rgb(239,68,68); }
QPushButton#wasteChip[waste="waiting"]:checked:focus { border: 2px solid rgb(239,68,68); }
QPushButton#wasteChip[waste="overproduction"]:checked { background-color: rgba(249,115,22,64); border: 1px solid rgb(249,115,22); }
QPushButton#wasteChip[waste="overproduction"]:checked:focus { border: 2px solid rgb(249,115,22); }
QPushButton#wasteChip[waste="overprocessing"]:checked { background-color: rgba(236,72,153,64); border: 1px solid rgb(236,72,153); }
QPushButton#wasteChip[waste="overprocessing"]:checked:focus { border: 2px solid rgb(236,72,153); }
QPushButton#wasteChip[waste="defects"]:checked { background-color: rgba(220,38,38,64); border: 1px solid rgb(220,38,38); }
QPushButton#wasteChip[waste="defects"]:checked:focus { border: 2px solid rgb(220,38,38); }
/* analysis page */
QFrame#analysisSection { background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 12px; }
QFrame#analysisSection[dropTarget="true"] { border: 2px dashed %ACCENT%; }
QFrame#analysisStepCard, QFrame#analysisSummary { background-color: %ALT%; border: 1px solid %BORDER%; border-radius: 10px; }
QToolButton#sectionHead { color: %MUTED%; background: transparent; border: 2px solid transparent; border-radius: 8px;
    padding: 4px 6px; font-weight: 700; text-align: left; }
QToolButton#sectionHead:hover { background-color: %ALT%; color: %TEXT%; }
QToolButton#sectionHead:focus { border: 2px solid %ACCENT%; }
QToolButton#sectionGrip, QToolButton#sectionWidth, QToolButton#sectionHide, QToolButton#viewSwitch,
QToolButton#comparisonNew, QToolButton#chartEdit, QToolButton#showSection {
    color: %TEXT%; background: transparent; border: 2px solid transparent; border-radius: 6px; padding: 3px 6px; }
QToolButton#sectionGrip:hover, QToolButton#sectionWidth:hover, QToolButton#sectionHide:hover, QToolButton#viewSwitch:hover,
QToolButton#comparisonNew:hover, QToolButton#chartEdit:hover, QToolButton#showSection:hover { background-color: %ALT%; }
QToolButton#sectionGrip:focus, QToolButton#sectionWidth:focus, QToolButton#sectionHide:focus, QToolButton#viewSwitch:focus,
QToolButton#comparisonNew:focus, QToolButton#chartEdit:focus, QToolButton#showSection:focus { border: 2px solid %ACCENT%; }
QToolButton#comparisonNew { color: %ACCENT%; font-weight: 600; }
QToolButton#chartEdit { font-weight: 700; }
QToolButton#showSection { border: 1px dashed %BORDER%; padding: 4px 10px; }
QToolButton#viewSwitch { border: 1px solid %BORDER%; padding: 3px 10px; }
QPushButton#recordingChoice { padding: 7px 28px 7px 14px; }
QPushButton#recordingChoice:focus { padding: 6px 27px 6px 13px; }
QPushButton#recordingChoice::menu-indicator { subcontrol-origin: padding; subcontrol-position: center right; right: 9px; }
QPushButton#recordingChoice[archived="true"] { color: %WARNING%; font-weight: 600; }
QLabel[role="sectionTitle"] { font-weight: 700; }
QLabel[role="stepName"] { font-weight: 600; }
QLabel[role="strong"] { font-weight: 700; }
QLabel[role="warningStrong"] { color: %WARNING%; font-weight: 700; }
QLabel[role="successStrong"] { color: %SUCCESS%; font-weight: 700; }
QLabel[role="errorStrong"] { color: %ERROR%; font-weight: 700; }
QLineEdit#taktInput { padding: 4px 8px; }
/* autosave */
QToolButton#autosaveSetup { color: %ACCENT%; background: transparent; border: 2px solid transparent; border-radius: 6px;
    padding: 2px 6px; font-weight: 600; }
QToolButton#autosaveIndicator { color: %MUTED%; background: transparent; border: 2px solid transparent;
    border-radius: 6px; padding: 2px 6px; }
QToolButton#autosaveSetup:hover, QToolButton#autosaveIndicator:hover { background-color: %ALT%; }
QToolButton#autosaveSetup:focus, QToolButton#autosaveIndicator:focus { border: 2px solid %ACCENT%; }
QToolButton#autosaveIndicator[role="saved"] { color: %SUCCESS%; }
QToolButton#autosaveIndicator[role="saving"] { color: %ACCENT%; }
QToolButton#autosaveIndicator[role="error"] { color: %ERROR%; }
/* stopwatch and step templates */
QListView#templatePickerList { background: transparent; border: none; }
QWidget#templateHint { background-color: %ALT%; border: 1px solid %ACCENT%; border-radius: 10px; }
QToolButton#templateHintClose, QToolButton#orderGrip, QToolButton#deleteStepButton {
    color: %TEXT%; background: transparent; border: 2px solid transparent; border-radius: 6px; padding: 2px 6px; }
QToolButton#templateHintClose:hover, QToolButton#orderGrip:hover, QToolButton#deleteStepButton:hover {
    background-color: %SURFACE%; }
QToolButton#templateHintClose:focus, QToolButton#orderGrip:focus, QToolButton#deleteStepButton:focus {
    border: 2px solid %ACCENT%; }
QLabel#stopwatchClock { font-size: 64px; font-weight: 700; padding: 12px 0; }
QWidget#orderFrame[editing="true"] { border: 2px dashed %BORDER%; border-radius: 12px; }
QPushButton#modeButton:checked, QPushButton#templatesToggle:checked { background-color: %ACCENT%; color: %ONACCENT%;
    border-color: %ACCENT%; }
/* calculator */
QFrame#calcCard, QFrame#calcSavings, QFrame#calcDisruptionCard, QFrame#calcTargetCard, QFrame#calcKpiTable {
    background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 12px; }
QFrame#calcSavings { border: 1px solid %SUCCESS%; }
QFrame#calcTargetCard { border: 1px solid %ACCENT%; }
QFrame#calcDisruptionCard[tint="#22c55e"] { border: 1px solid #22c55e; }
QFrame#calcDisruptionCard[tint="#f59e0b"] { border: 1px solid #f59e0b; }
QFrame#calcDisruptionCard[tint="#ef4444"] { border: 1px solid #ef4444; }
QFrame#calcTile { background-color: %ALT%; border: none; border-radius: 10px; }
QFrame#calcDemoBanner { background-color: %SURFACE%; border: 1px dashed %WARNING%; border-radius: 10px; }
QLabel[role="fieldLabel"] { color: %MUTED%; font-size: 9pt; font-weight: 600; }
QLabel[dimmed="true"] { color: %MUTED%; }
QLineEdit#calcNumber { padding: 5px 8px; }
QLineEdit#calcNumber[readOnlyField="true"] { color: %MUTED%; background-color: transparent; border: 1px solid %BORDER%; }
QLineEdit#calcNumber[highlight="true"] { border: 2px solid %ACCENT%; padding: 4px 7px; }
QLineEdit[demo="true"], QLineEdit#calcNumber[demo="true"] { color: %WARNING%; font-style: italic;
    border: 1px dashed %WARNING%; padding: 5px 8px; }
QLineEdit#calcNumber[invalid="true"] { border: 2px solid %ERROR%; padding: 4px 7px; }
QToolButton#linkChip { color: %ACCENT%; background-color: %ALT%; border: 1px solid %ACCENT%; border-radius: 14px;
    padding: 4px 12px; font-weight: 600; }
QToolButton#linkChip:focus { border: 2px solid %ACCENT%; padding: 3px 11px; }
QPushButton#scenariosButton:checked { border: 1px solid %ACCENT%; color: %ACCENT%; }
QPushButton[busy="true"] { color: %MUTED%; }
QLineEdit[measured="true"] { color: %SUCCESS%; font-weight: 600; }
/* dashboard card */
QFrame#dashboardCard { background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 14px; }
QFrame#dashboardFrame { background-color: %BG%; border: 1px solid %BORDER%; border-radius: 12px; }
QFrame#dashboardFrame[dropTarget="true"] { border: 2px dashed %ACCENT%; }
QFrame#dashboardTile { background-color: %ALT%; border: none; border-radius: 10px; }
QLabel#dashboardTileValue { font-weight: 700; font-size: 15pt; }
QLabel#dashboardTrendLast[example="true"] { color: #22d3ee; }
QLabel#dashboardExampleBadge { color: %SOFTTEXT%; background-color: %SOFT%; border: 1px solid %ACCENT%; border-radius: 10px;
    padding: 2px 10px; font-weight: 600; }
QLabel#dashboardProcessLink { font-weight: 700; font-size: 13pt; border: 1px solid transparent; border-radius: 6px; }
QLabel#dashboardProcessLink:focus { border: 1px solid %ACCENT%; }
QFrame#dashboardDisruption { border-radius: 10px; }
QFrame#dashboardDisruption[tone="good"] { background-color: rgba(34,197,94,20); border: 1px solid rgba(34,197,94,89); }
QFrame#dashboardDisruption[tone="warning"] { background-color: rgba(245,158,11,20); border: 1px solid rgba(245,158,11,89); }
QFrame#dashboardDisruption[tone="bad"] { background-color: rgba(239,68,68,20); border: 1px solid rgba(239,68,68,89); }
QLabel#dashboardDisruptionValue { font-weight: 700; font-size: 13pt; }
QLabel#dashboardDisruptionValue[tone="good"] { color: #22c55e; }
QLabel#dashboardDisruptionValue[tone="warning"] { color: #f59e0b; }
QLabel#dashboardDisruptionValue[tone="bad"] { color: #ef4444; }
QFrame#dashboardCoachingBox { background-color: %ALT%; border: 1px solid %BORDER%; border-radius: 10px; }
QFrame#dashboardCoachingBox[kind="today"] { background-color: rgba(34,197,94,26); border: 1px solid rgba(34,197,94,115); }
QFrame#dashboardCoachingBox[kind="today"] QLabel#dashboardCoachingTitle { color: %SUCCESS%; }
QFrame#dashboardCoachingBox[kind="next"] { background-color: %SOFT%; border: 1px dashed %ACCENT%; }
QFrame#dashboardCoachingBox[kind="next"] QLabel { color: %SOFTTEXT%; }
QPushButton#dashboardCoachingLink { text-align: left; background-color: %SOFT%; border: 1px solid %ACCENT%; border-radius: 10px; padding: 0px; }
QPushButton#dashboardCoachingLink QLabel { color: %SOFTTEXT%; }
QPushButton#dashboardCoachingLink:hover { background-color: %ALT%; }
QPushButton#dashboardCoachingLink:focus { border: 2px solid %ACCENT%; }
QPushButton#dashboardLastCoaching { background-color: %ALT%; border: 1px solid %BORDER%; border-radius: 10px; padding: 6px 12px; }
QPushButton#dashboardLastCoaching:hover { border: 1px solid %ACCENT%; }
QPushButton#dashboardLastCoaching:focus { border: 2px solid %ACCENT%; padding: 5px 11px; }
QPushButton#dashboardEditToggle:checked { background-color: %ACCENT%; color: %ONACCENT%; border-color: %ACCENT%; }
QPushButton#dashboardAddTable[open="true"], QPushButton#dashboardAddChart[open="true"] { border: 1px solid %ACCENT%; color: %ACCENT%; }
QPushButton#dashboardChip, QPushButton#dashboardKpiChip { border-radius: 13px; padding: 3px 10px; font-weight: 400; }
QPushButton#dashboardChip:focus, QPushButton#dashboardKpiChip:focus { border: 2px solid %ACCENT%; padding: 2px 9px; }
QPushButton#dashboardChip:checked { background-color: %SOFT%; color: %SOFTTEXT%; border: 1px solid %ACCENT%; }
QPushButton#dashboardChip[widgetHidden="true"] { color: %ERROR%; }
QPushButton#dashboardKpiChip:checked { background-color: %ACCENT%; color: %ONACCENT%; border: 1px solid %ACCENT%; }
QFrame[role="addList"] { background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 10px; }
QPushButton#dashboardAddItem { text-align: left; background: transparent; border: 2px solid transparent; border-radius: 6px; padding: 5px 10px; }
QPushButton#dashboardAddItem:hover { background-color: %ALT%; }
QPushButton#dashboardAddItem:focus { border: 2px solid %ACCENT%; }
QToolButton#dashboardMoveHandle, QToolButton#dashboardRemove, QToolButton#dashboardConfigureKpis {
    background: transparent; border: 2px solid transparent; border-radius: 6px; padding: 2px; }
QToolButton#dashboardMoveHandle:hover, QToolButton#dashboardRemove:hover, QToolButton#dashboardConfigureKpis:hover { background-color: %ALT%; }
QToolButton#dashboardMoveHandle:focus, QToolButton#dashboardRemove:focus, QToolButton#dashboardConfigureKpis:focus { border: 2px solid %ACCENT%; }
QToolButton#dashboardConfigureKpis:checked { background-color: %SOFT%; }
/* dashboard user widgets and methods library */
QTableView#dashboardTable { background-color: %SURFACE%; color: %TEXT%; border: 1px solid %BORDER%; border-radius: 8px; }
QTableView#dashboardTable:focus { border: 2px solid %ACCENT%; }
QTableView#dashboardTable QHeaderView::section { background-color: %ALT%; color: %MUTED%; border: none;
    border-bottom: 1px solid %BORDER%; padding: 4px 8px; font-weight: 600; }
QTableView#dashboardTable::item { padding: 0px 8px; }
QLabel#dashboardTableHint[tone="warning"], QLabel#dashboardTableFooter[tone="warning"] { color: #f59e0b; }
QLabel#dashboardTableHint[tone="good"], QLabel#dashboardTableFooter[tone="good"] { color: #22c55e; }
QLabel#dashboardTableHint[tone="bad"], QLabel#dashboardTableFooter[tone="bad"] { color: #ef4444; }
QLabel#dashboardTableHint[tone="muted"], QLabel#dashboardTableFooter[tone="muted"] { color: %MUTED%; }
QToolButton#configureColumns, QToolButton#methodAdd { background: transparent; border: 2px solid transparent;
    border-radius: 6px; padding: 3px; }
QToolButton#configureColumns:hover, QToolButton#methodAdd:hover { background-color: %ALT%; }
QToolButton#configureColumns:checked { background-color: %ALT%; border: 1px solid %ACCENT%; }
QToolButton#configureColumns:focus, QToolButton#methodAdd:focus { border: 2px solid %ACCENT%; }
QProgressBar#methodProgress { background-color: %ALT%; border: none; border-radius: 4px; }
QProgressBar#methodProgress::chunk { background-color: %SUCCESS%; border-radius: 4px; }
QLabel#methodTip { font-style: italic; }
QFrame#methodTipBar { background-color: %ACCENT%; border: none; border-radius: 1px; }
QLabel[role="methodCategory"] { color: %MUTED%; font-size: 8pt; font-weight: 600; }
QLabel[role="methodHeading"] { color: %MUTED%; font-size: 9pt; font-weight: 700; }
QLabel[role="methodStepNumber"] { color: %ACCENT%; font-weight: 700; }
QToolButton#methodToggle { color: %TEXT%; background: transparent; border: 2px solid transparent; border-radius: 8px;
    padding: 5px 6px; font-weight: 600; text-align: left; }
QToolButton#methodToggle:hover { background-color: %ALT%; }
QToolButton#methodToggle:checked { color: %ACCENT%; }
QToolButton#methodToggle:focus { border: 2px solid %ACCENT%; }
QWidget#methodDetail { background-color: %ALT%; border-radius: 8px; }
/* help panel and tutorial */
QWidget#helpPanel[sheet="true"] { border-left: none; border-top: 1px solid %BORDER%; border-top-left-radius: 14px; border-top-right-radius: 14px; }
QLabel#helpLabel { color: %ACCENT%; font-size: 9pt; font-weight: 700; }
QScrollArea#helpScroll, QScrollArea#helpScroll > QWidget, QScrollArea#helpScroll > QWidget > QWidget { background: transparent; }
QPushButton#helpTab { padding: 6px 6px; }
QPushButton#helpTab:focus { padding: 5px 5px; }
QFrame#helpCard { background-color: %ALT%; border: 1px solid %BORDER%; border-radius: 12px; }
QLabel#helpCardIcon { background-color: %SOFT%; border-radius: 18px; }
QLabel#helpTryNow { color: %ACCENT%; border: 1px solid %ACCENT%; }
QLabel#helpTip { background-color: %SURFACE%; border-left: 3px solid %WARNING%; border-radius: 4px; padding: 8px 10px; }
QPushButton#helpTipToggle { padding: 4px 10px; }
QPushButton#helpTipToggle:focus { padding: 3px 9px; }
QPushButton#helpDot { padding: 0px; border: none; border-radius: 7px; background-color: %BORDER%; }
QPushButton#helpDot:checked { background-color: %ACCENT%; }
QPushButton#helpDot:focus { border: 2px solid %TEXT%; }
QPushButton#helpReopenTutorial { color: %ACCENT%; background: transparent; border: 1px dashed %ACCENT%; padding: 5px 12px; }
QPushButton#helpReopenTutorial:focus { border: 2px solid %ACCENT%; padding: 4px 11px; }
QPushButton#helpFaqQuestion { text-align: left; font-weight: 600; }
QPushButton#helpFaqQuestion:checked { color: %SOFTTEXT%; }
QLabel#tutorialIcon { background-color: %SOFT%; border-radius: 30px; }
QLabel#tutorialDetail { color: %TEXT%; font-weight: 600; }
QPushButton#tutorialDomain { text-align: left; padding: 12px 16px; }
QPushButton#tutorialDomain:focus { padding: 11px 15px; }
/* legal pages */
QFrame#deleteAllBox { background-color: %SURFACE%; border: 1px solid %ERROR%; border-radius: 12px; }
QFrame#deleteAllBox QLabel { background: transparent; }
QPushButton#deleteAllButton { color: #ffffff; background-color: %ERROR%; border: 1px solid %ERROR%; font-weight: 600; }
QPushButton#deleteAllButton:hover { background-color: #b91c1c; }
QPushButton#deleteAllButton:focus { border: 2px solid %TEXT%; padding: 6px 15px; }
QPushButton#deleteAllButton:disabled { color: %MUTED%; background-color: %ALT%; border: 1px solid %BORDER%; }
QWidget#legalContent QToolButton#linkButton { padding: 2px 0px; }
/* undo and redo (session, analysis and workflow pages) */
QToolButton#undoButton, QToolButton#redoButton { color: %MUTED%; background: transparent; border: 2px solid transparent; border-radius: 6px; padding: 4px; }
QToolButton#undoButton:hover, QToolButton#redoButton:hover { background-color: %ALT%; color: %TEXT%; }
QToolButton#undoButton:focus, QToolButton#redoButton:focus { border: 2px solid %ACCENT%; }
/* work measurement: standard times and required observations */
QTableView#workStandardTable { background-color: %SURFACE%; alternate-background-color: %ALT%; color: %TEXT%;
    border: 1px solid %BORDER%; border-radius: 8px; }
QTableView#workStandardTable QHeaderView::section { background-color: %ALT%; border: none;
    border-bottom: 1px solid %BORDER%; padding: 6px 10px; font-weight: 700; }
QTableView#workStandardTable::item { padding: 0px 10px; }
QTableView#workStandardTable QLineEdit { padding: 0px 8px; border: 2px solid %ACCENT%; border-radius: 4px; }
QLabel#stepObservations { color: %MUTED%; font-weight: 600; padding: 0px 4px; }
QLabel#stepObservations[enough="true"] { color: %SUCCESS%; }
)");
}

} // namespace taktora::theme
