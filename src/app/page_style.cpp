#include "app/page_style.h"

namespace taktora::theme {

// Rules of the pages and their dialogs, addressed by object name or by the
// dynamic properties "role", "invalid", "focused", "ink", "compact" and "kind".
// Colours are the theme's placeholders (see fillColors).
QString pageStyleRules() {
    return QStringLiteral(R"(
QFrame#sessionCard, QFrame#summaryBox, QFrame#sessionPanel {
    background-color: %SURFACE%; border: 1px solid %BORDER%; border-radius: 12px; }
QFrame#sessionCard:hover { border: 1px solid %ACCENT%; }
QFrame#sessionCard[focused="true"] { border: 2px solid %ACCENT%; }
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
)");
}

} // namespace taktora::theme
