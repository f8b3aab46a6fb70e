// The real main frame: menus item by item, enabled states, keys, toolbars, bands, dialog bar and
// its combo's rule, status bar, help and printing.
#include "RunningApp.h"

#include "doc/RenderClock.h"
#include "doc/VorpelanDoc.h"
#include "fw/core/StatusText.h"
#include "fw/docview/MDIChild.h"
#include "res/ResourceIds.h"
#include "ui/EditorView.h"
#include "ui/HelpWindow.h"
#include "ui/ViewPrinter.h"

#include <QAction>
#include <QComboBox>
#include <QEnterEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

using apptest::FindItem;
using apptest::RunningApp;
using apptest::UpdateMenus;

namespace {

// The render clock of the whole test run, moved by hand. A test takes its view, sets a new number,
// acts, and then compares the view's lastRenderTime with that number. The numbers go up in the
// order the tests are declared (1000, 2000, 2100, 3000), and no test sets the clock back, so a new
// test needs a number not used before it.
std::int32_t clockNow = 1000;
std::int32_t ReadClock() { return clockNow; }

// A menu's items in order: "-" for a separator, "Popup/Item" inside popups.
void Flatten(QMenu *menu, const QString &prefix, QStringList &out) {
    // The walk is depth first in the order of the menu's actions. A popup adds no entry for
    // itself; its title only becomes the prefix of what it holds, so "&Shaded" under "&Render
    // Mode" comes out as "&Render Mode/&Shaded\tAlt+3" and a separator under "&Bones" as
    // "&Bones/-". An empty popup would therefore leave no trace in the list.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            out << prefix + "-";
        else if (action->menu())
            Flatten(action->menu(), prefix + action->menu()->title() + "/", out);
        else
            out << prefix + action->text();
    }
}

// The expected lists hold the raw action texts: the ampersand marks the mnemonic, and the shortcut
// follows a tab. A changed accelerator therefore fails the comparison just as a renamed item does.
// This list is for the frame with no document open.
const QStringList kFile128 = {"&New\tCtrl+N", "&Open...\tCtrl+O", "-", "P&rint Setup...", "-", "Recent File", "-",
                              "E&xit"};
// The File menu once a document is open. It is compared whole and in order, so a new item needs
// its entry here at the same place, separators counted.
const QStringList kFile129 = {"&New\tCtrl+N",
                              "&Open...\tCtrl+O",
                              "&Close",
                              "&Save\tCtrl+S",
                              "Save &As...",
                              "Export MD2...",
                              "Export glTF...",
                              "-",
                              "&Print...\tCtrl+P",
                              "Print Pre&view",
                              "P&rint Setup...",
                              "-",
                              "Recent File",
                              "-",
                              "E&xit"};
// The three "&Add/" entries come from one popup, as do the "&Bones/" ones, whose own separators
// are listed as "&Bones/-". The list ends in a separator that belongs to the top menu itself, and
// the comparison requires it too.
const QStringList kObjects129 = {"&Add/&Figure",
                                 "&Add/&Model",
                                 "&Add/&Light",
                                 "&Delete",
                                 "-",
                                 "Properties",
                                 "&Bones/&Assign vertices",
                                 "&Bones/Show assigned vertices",
                                 "&Bones/-",
                                 "&Bones/Add &bone\tIns",
                                 "&Bones/&Delete bone\tCtrl+Del",
                                 "&Bones/Re&parent bone...",
                                 "&Bones/&Rename bone...\tF2",
                                 "&Bones/-",
                                 "&Bones/Assign to selected bone with &weight...",
                                 "&Bones/&Normalise weights",
                                 "&Bones/&Colour vertices by bone",
                                 "&Bones/-",
                                 "&Bones/&Save bones file...",
                                 "&IK",
                                 "-"};
// Items of the two popups come first with their prefix; the entries without a slash sit directly
// in the View menu. "Orientation" has no ampersand because the popup's title has none.
const QStringList kView129 = {"&Render Mode/&Wireframe\tAlt+1",
                              "&Render Mode/&Wireframe (no back)\tAlt+2",
                              "&Render Mode/&Shaded\tAlt+3",
                              "&Render Mode/&Textured\tAlt+4",
                              "Orientation/Left\tCtrl+L",
                              "Orientation/Right\tCtrl+R",
                              "Orientation/Top\tCtrl+T",
                              "Orientation/Bottom\tCtrl+B",
                              "Orientation/Front\tCtrl+F",
                              "Orientation/Back\tCtrl+K",
                              "&Frame All\tF",
                              "Frame &Selected\tShift+F",
                              "&Grid",
                              "&Axes",
                              "-",
                              "&Onion Skin",
                              "T&imeline",
                              "&Toolbar",
                              "&Status Bar"};

} // namespace

// Drives the frame through its own menus, bars and keys and then reads the state of the frame or
// the active view. Each test function builds its own RunningApp, and so does each data row, so no
// menu, combo or document carries over. What does outlive a test is the render clock's number and
// the printer from ui::SharedPrinter.
class MainFrameTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this pair by name, once before the first test and once after the last, not
    // once per data row.
    void initTestCase();
    void cleanupTestCase();

    // Qt Test pairs a slot with the one of the same name plus "_data": the data slot fills the
    // table, then the test runs once for each row. Renaming one of the two without the other
    // breaks the pair.
    void menusItemByItem_data();
    void menusItemByItem();
    void itemsWithoutHandlerAreDisabled_data();
    void itemsWithoutHandlerAreDisabled();
    void toolbarButtons_data();
    void toolbarButtons();
    void bandsHoldBothToolbarsAndTheDialogBar();
    void statusBarPanesAndTexts();
    void comboBonesWhileShadedStaysShaded();
    void comboViewTurnsSelectIntoDefaultSelect();
    void comboWithoutDocumentDoesNothing();
    void comboShowsTheModeOfTheViewThatBecomesActive();
    void animationControlsOfAOneFrameAnimationStayPut();
    void theBarsControlsSayWhatTheyDo();
    void keysActOnTheActiveView_data();
    void keysActOnTheActiveView();
    void helpCommandsOpenTheHelpWindow_data();
    void helpCommandsOpenTheHelpWindow();
    void printDirectPrintsTheViewsPicture();
    void keysReachEachNewViewWithoutAWindowManager();

private:
    // Chooses combo item index with the keyboard, as a user does.
    void ChooseMode(RunningApp &running, scene::SelectionMode mode);
    // The clock that was set before this class put in its own, kept from initTestCase to
    // cleanupTestCase.
    doc::RenderClockFunction previousClock = nullptr;
};

// SetRenderClock hands back the function it replaces. From here on render times come from
// clockNow, so the tests can compare them exactly without depending on real time.
void MainFrameTest::initTestCase() { previousClock = doc::SetRenderClock(ReadClock); }

// Puts the former clock back, so that ReadClock does not stay installed after the tests have
// ended.
void MainFrameTest::cleanupTestCase() { doc::SetRenderClock(previousClock); }

// Works with the real combo rather than setting the view's mode, so the combo's own change
// handling runs. It leaves the keyboard focus in the combo, which matters to a caller that wants
// to send keys to a view next.
void MainFrameTest::ChooseMode(RunningApp &running, scene::SelectionMode mode) {
    // The mode's number is used both as the combo's row and as the index into the letters below,
    // so the enum, the combo's items and that array must keep one order: View 0, Objects 1, Vertex
    // 2, Bones 3, Camera 4.
    const int index = static_cast<int>(mode);
    QComboBox *combo = running.Frame()->dialogBar.SelectionModeCombo();
    combo->setFocus();
    // Home is View; every other item is found by its first letter (Vertex after View).
    static const Qt::Key letters[] = {Qt::Key_Home, Qt::Key_O, Qt::Key_V, Qt::Key_B, Qt::Key_C};
    // The combo's letter search goes on from the current item and wraps round. From Bones, a V
    // would come to View first and stop there; Home puts the combo on View, and the V after it
    // then moves on to Vertex.
    if (index == 2)
        QTest::keyClick(combo, Qt::Key_Home);
    // For View itself this sends Home, and for the other modes their letter. O, B and C each begin
    // one item only, so they need no fixed starting point.
    QTest::keyClick(combo, letters[index]);
    // Checks the key search itself, so that a renamed or reordered item shows up here and not as a
    // puzzling mode in the calling test.
    QCOMPARE(combo->currentIndex(), index);
}

// The position counts along the menu bar and depends on the first column: Help stands at 2 without
// a document and at 7 with one. A menu put in between moves the positions of all that follow it.
void MainFrameTest::menusItemByItem_data() {
    QTest::addColumn<bool>("document");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("128 File") << false << 0 << "&File" << kFile128;
    QTest::newRow("128 View") << false << 1 << "&View" << QStringList{"&Toolbar", "&Status Bar"};
    QTest::newRow("128 Help") << false << 2 << "&Help" << QStringList{"&Help Topics", "-", "&About Vorpelan..."};
    QTest::newRow("129 File") << true << 0 << "&File" << kFile129;
    QTest::newRow("129 Edit")
        << true << 1 << "&Edit"
        << QStringList{
               "&Undo\tCtrl+Z",  "&Redo\tCtrl+Y",    "Undo &History",  "-", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "-",
               "Select &all\tA", "&Deselect all\tN", "Select by &Name"};
    QTest::newRow("129 Frames") << true << 2 << "&Frames"
                                << QStringList{"&Add",        "&Delete",          "-", "&Properties",
                                               "New &run...", "Player &template", "-", "&Play\tP"};
    QTest::newRow("129 Objects") << true << 3 << "&Objects" << kObjects129;
    QTest::newRow("129 Tools") << true << 4 << "&Tools"
                               << QStringList{"&Render", "&Configure Renderer", "-", "&Options"};
    QTest::newRow("129 View") << true << 5 << "&View" << kView129;
    QTest::newRow("129 Window") << true << 6 << "&Window"
                                << QStringList{"&New View", "&Cascade", "&Tile", "&Arrange Icons"};
    QTest::newRow("129 Help") << true << 7 << "&Help" << QStringList{"&Help Topics", "-", "&About Marovex..."};
}

void MainFrameTest::menusItemByItem() {
    QFETCH(bool, document);
    QFETCH(int, position);
    QFETCH(QString, title);
    QFETCH(QStringList, items);
    RunningApp running;
    if (document)
        QVERIFY(running.NewDocument());
    // Taken after the document is made, because the bar then carries other menus: the rows name
    // three titles without a document and eight with one.
    const std::vector<QMenu *> menus = running.TopMenus();
    // Guards the two index operations below; a bar with too few menus fails here instead of
    // reading past the end of the vector.
    QVERIFY(position < static_cast<int>(menus.size()));
    QCOMPARE(menus[static_cast<std::size_t>(position)]->title(), title);
    QStringList actual;
    // The empty prefix keeps the top menu's own title out of the entries, as that title has just
    // been compared on its own.
    Flatten(menus[static_cast<std::size_t>(position)], QString(), actual);
    QCOMPARE(actual, items);
}

// The table holds both kinds of item, those that must be enabled and those that must be grey, with
// the frame freshly started or with one new document and nothing selected in it.
void MainFrameTest::itemsWithoutHandlerAreDisabled_data() {
    QTest::addColumn<bool>("document");
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<bool>("enabled");

    // The fields have the types of the columns declared above. Qt Test checks the type of each
    // value streamed into a row, so a column and its field have to change together.
    struct Row {
        const char *name;
        bool document;
        unsigned id;
        bool enabled;
    };
    // A new, empty document in View mode; or none at all.
    const Row rows[] = {
        {"128 New", false, ID_FILE_NEW, true},
        {"128 Print Setup", false, ID_FILE_PRINT_SETUP, true},
        {"128 Recent File (grayed while empty)", false, ID_FILE_MRU_FILE1, false},
        {"128 Toolbar", false, ID_VIEW_TOOLBAR, true},
        {"128 Help Topics", false, ID_HELP_FINDER, true},
        {"128 About", false, ID_APP_ABOUT, true},
        {"Close", true, ID_FILE_CLOSE, true},
        {"Save", true, ID_FILE_SAVE, true},
        {"Print", true, ID_FILE_PRINT, true},
        {"Print Preview", true, ID_FILE_PRINT_PREVIEW, true},
        {"Undo", true, ID_EDIT_UNDO, false},
        {"Redo", true, ID_EDIT_REDO, false},
        {"Undo History", true, ID_EDIT_UNDO_HISTORY, true},
        {"Copy", true, ID_EDIT_COPY, false},
        {"Paste", true, ID_EDIT_PASTE, false},
        {"Select all", true, ID_EDIT_SELECT_ALL, true},
        {"Frames Add", true, ID_FRAMES_ADD, true},
        // A new animation has one keyframe, which cannot go, and one frame, which does not play.
        {"Frames Delete", true, ID_FRAMES_DELETE, false},
        {"Frames Properties", true, ID_FRAMES_PROPERTIES, true},
        {"Frames Play", true, ID_FRAMES_PLAY, false},
        {"Frames New run", true, ID_FRAMES_NEW_RUN, true},
        {"Frames Player template", true, ID_FRAMES_PLAYER_TEMPLATE, true},
        {"Add Figure", true, ID_OBJECTS_ADD_FIGURE, true},
        {"Add Model", true, ID_OBJECTS_ADD_MODEL, true},
        {"Add Light", true, ID_OBJECTS_ADD_LIGHT, true},
        // An empty animation has no name to choose.
        {"Select by Name in an empty animation", true, ID_EDIT_SELECT_BY_NAME, false},
        {"Objects Delete without selection", true, ID_OBJECTS_DELETE, false},
        {"Objects Properties without selection", true, ID_OBJECTS_PROPERTIES, false},
        {"Assign vertices outside Vertex mode", true, ID_BONES_ASSIGN_VERTICES, false},
        {"IK (grayed)", true, ID_OBJECTS_IK, false},
        {"Render", true, ID_TOOLS_RENDER, true},
        {"Configure Renderer", true, ID_TOOLS_CONFIGURE_RENDERER, true},
        {"Options", true, ID_TOOLS_OPTIONS, true},
        {"Textured in View mode", true, ID_VIEW_TEXTURED, true},
        {"Bottom", true, ID_VIEW_ORIENT_BOTTOM, true},
        {"Status Bar", true, ID_VIEW_STATUS_BAR, true},
        {"Timeline", true, ID_VIEW_TIMELINE, true},
        {"Onion Skin", true, ID_VIEW_ONION_SKIN, true},
        {"New View", true, ID_WINDOW_NEW, true},
        {"Arrange Icons", true, ID_WINDOW_ARRANGE, true},
        {"129 About", true, ID_APP_ABOUT, true},
    };
    // The name labels the row in the test's output and is not a column. The names have to stay
    // distinct, or a failure could not be traced to its item.
    for (const Row &row : rows)
        QTest::newRow(row.name) << row.document << row.id << row.enabled;
}

void MainFrameTest::itemsWithoutHandlerAreDisabled() {
    QFETCH(bool, document);
    QFETCH(unsigned, id);
    QFETCH(bool, enabled);
    RunningApp running;
    if (document)
        QVERIFY(running.NewDocument());
    // The states are read only after UpdateMenus has gone over each top menu, since an item may
    // sit in any of them.
    for (QMenu *menu : running.TopMenus())
        UpdateMenus(menu);
    QAction *item = FindItem(running, id);
    // An id that is in no menu fails here, which keeps a missing item apart from one that is
    // merely in the wrong state.
    QVERIFY(item);
    QCOMPARE(item->isEnabled(), enabled);
}

// The rows are samples, eight from each bar, and not a full list of the buttons. The index is the
// position that GetItemID and GetAction take, and the last column is the state expected with a new
// document, which is in View mode, has one frame and has nothing selected.
void MainFrameTest::toolbarButtons_data() {
    QTest::addColumn<bool>("tools");
    QTest::addColumn<int>("index");
    QTest::addColumn<unsigned>("id");
    QTest::addColumn<QString>("tooltip");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<bool>("enabledWithDocument");

    QTest::newRow("New") << false << 0 << ID_FILE_NEW << "New"
                         << "Create a new animation" << true;
    QTest::newRow("Save") << false << 2 << ID_FILE_SAVE << "Save"
                          << "Save the active animation" << true;
    QTest::newRow("Add a frame") << false << 4 << ID_FRAMES_ADD << "Add"
                                 << "Add a frame" << true;
    QTest::newRow("Delete a frame") << false << 5 << ID_FRAMES_DELETE << "Delete"
                                    << "Delete a frame" << false;
    QTest::newRow("Play") << false << 6 << ID_FRAMES_PLAY << "Play/Stop"
                          << "Play the animation, or stop it" << false;
    QTest::newRow("Copy") << false << 8 << ID_EDIT_COPY << "Copy"
                          << "Copy the selection to the clipboard" << false;
    QTest::newRow("Paste") << false << 9 << ID_EDIT_PASTE << "Paste"
                           << "Insert the clipboard's contents" << false;
    QTest::newRow("About") << false << 11 << ID_APP_ABOUT << "About"
                           << "Show the program's version and OpenGL information" << true;
    QTest::newRow("Default select") << true << 0 << ID_TOOL_DEFAULT_SELECT << "Default"
                                    << "Default select" << true;
    QTest::newRow("Select (not in View)") << true << 1 << ID_TOOL_SELECT << "Select"
                                          << "Select objects tool" << false;
    QTest::newRow("Size") << true << 4 << ID_TOOL_SIZE << "Size"
                          << "Size or scale objects" << true;
    QTest::newRow("X (not in View)") << true << 6 << ID_AXIS_X << "X axis (X)"
                                     << "Lock drags to the X axis" << false;
    QTest::newRow("Z") << true << 8 << ID_AXIS_Z << "Z axis (Z)"
                       << "Lock drags to the Z axis" << false;
    QTest::newRow("XY") << true << 9 << ID_AXIS_XY << "X and Y axes"
                        << "Lock drags to the X and Y axes, the ground plane" << false;
    // The rigging buttons wait for a selected figure in Bones mode.
    QTest::newRow("Add bone") << true << 11 << ID_BONES_ADD << "Add bone"
                              << "Add a bone under the selected one, its joint where you click next" << false;
    QTest::newRow("Delete bone") << true << 12 << ID_BONES_DELETE << "Delete bone"
                                 << "Delete the selected bone: its children go to its parent, its vertices to the "
                                    "default bone"
                                 << false;
}

void MainFrameTest::toolbarButtons() {
    QFETCH(bool, tools);
    QFETCH(int, index);
    QFETCH(unsigned, id);
    QFETCH(QString, tooltip);
    QFETCH(QString, prompt);
    QFETCH(bool, enabledWithDocument);
    RunningApp running;
    // Bound by reference to the frame's own bar; the same checks then serve both bars, with the
    // count and the button style picked by the same flag.
    CToolBar &bar = tools ? running.Frame()->toolsToolBar : running.Frame()->fileToolBar;
    // The counts are of positions on the bar and catch an added or removed button even where no
    // row names it. Such a change also moves the indexes of the rows behind it.
    QCOMPARE(bar.GetCount(), tools ? 13 : 12);
    QCOMPARE(bar.GetItemID(index), id);
    // Every tool button is a check-group button; the file buttons are plain.
    QCOMPARE(bar.GetButtonStyle(index), tools ? static_cast<unsigned>(kTbbsCheckGroup) : 0u);
    QVERIFY(bar.GetBarStyle() & kCbrsTooltips);
    QVERIFY(bar.GetBarStyle() & kCbrsFlyBy);
    QAction *action = bar.GetAction(index);
    QCOMPARE(action->toolTip(), tooltip);
    QCOMPARE(action->statusTip(), prompt);
    // An action without a picture gives a null pixmap, so this catches a button whose image was
    // not assigned.
    QVERIFY(!action->icon().pixmap(QSize(16, 15)).isNull());

    // Id, style, texts and picture were checked with no document open; only the enabled state
    // needs one.
    QVERIFY(running.NewDocument());
    // Runs the idle update by hand, so that the button's state is brought up to date before the
    // next line reads it, without waiting for the event loop to fall idle.
    running.Frame()->OnIdleUpdateCmdUI();
    QCOMPARE(action->isEnabled(), enabledWithDocument);

    // Fly-by: the pointer over the button puts its prompt into the message pane.
    QWidget *button = bar.GetToolBar()->widgetForAction(action);
    // The event is made and delivered directly, so the result does not depend on where the real
    // pointer is. sendEvent returns after the event has been handled, so the pane can be read at
    // once, and the event may live on the stack. The prompt is expected from grey buttons too,
    // such as Play with a single frame.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(button, &enter);
    QCOMPARE(QString::fromStdString(running.Frame()->GetMessageText()), prompt);
}

void MainFrameTest::bandsHoldBothToolbarsAndTheDialogBar() {
    RunningApp running;
    CMainFrm *frame = running.Frame();
    QCOMPARE(frame->reBar.GetBandCount(), 3);
    QCOMPARE(frame->reBar.GetBand(0), frame->fileToolBar.GetToolBar());
    QCOMPARE(frame->reBar.GetBand(1), frame->toolsToolBar.GetToolBar());
    // The third band is compared by the widget it holds, the dialog bar's own, where the first two
    // are compared as tool bars.
    QCOMPARE(frame->reBar.GetBandChild(2), frame->dialogBar.GetWidget());
    // Starts below zero so that a first band at x = 0 passes. Each later band must lie strictly
    // further right, which also fails a band wrapped to a new row, since that one begins at the
    // left again.
    int left = -1;
    for (int i = 0; i < 3; ++i) {
        QToolBar *band = frame->reBar.GetBand(i);
        QCOMPARE(running.Window()->toolBarArea(band), Qt::TopToolBarArea);
        QVERIFY(band->isMovable()); // the gripper
        QVERIFY(band->isVisible());
        QVERIFY(band->x() > left); // in the order added
        left = band->x();
    }
    // View > Toolbar hides and shows both toolbars, the bands of id 59392.
    QVERIFY(running.Execute(ID_VIEW_TOOLBAR));
    // The command is a toggle, so the first run hides both bars and the second shows them. Both
    // are checked after each run, as one command has to move the two together.
    QVERIFY(frame->fileToolBar.GetToolBar()->isHidden() && frame->toolsToolBar.GetToolBar()->isHidden());
    QVERIFY(running.Execute(ID_VIEW_TOOLBAR));
    QVERIFY(frame->fileToolBar.GetToolBar()->isVisible() && frame->toolsToolBar.GetToolBar()->isVisible());
}

void MainFrameTest::statusBarPanesAndTexts() {
    RunningApp running;
    CStatusBar &bar = running.Frame()->statusBar;
    QCOMPARE(bar.GetCount(), 4);
    QCOMPARE(bar.CommandToIndex(ID_SEPARATOR), 0);
    QCOMPARE(bar.CommandToIndex(ID_INDICATOR_CAPS), 1);
    QCOMPARE(bar.CommandToIndex(ID_INDICATOR_NUM), 2);
    QCOMPARE(bar.CommandToIndex(ID_INDICATOR_SCRL), 3);
    // What the figure code sends reaches the first pane through the framework's status service.
    fw::SetStatusText("Pelvis");
    QCOMPARE(bar.GetPaneText(0), std::string("Pelvis"));
    // An empty text does not blank the pane: the idle words come back in place of "Pelvis".
    running.Frame()->SetStatusText(std::string());
    QCOMPARE(bar.GetPaneText(0), std::string("For Help, press F1"));
}

void MainFrameTest::comboBonesWhileShadedStaysShaded() {
    RunningApp running;
    CEditorView *view = running.StartEditing();
    QVERIFY(view);
    QVERIFY(running.Execute(ID_VIEW_SHADED));
    QCOMPARE(view->editContext.renderMode, scene::RenderMode::Shaded);
    // Set after Shaded was chosen, so a lastRenderTime of 2000 can only come from a render caused
    // by the combo, not from the earlier ones.
    clockNow = 2000;
    ChooseMode(running, scene::SelectionMode::Bones);
    QCOMPARE(view->editContext.selectionMode, scene::SelectionMode::Bones);
    QCOMPARE(view->editContext.renderMode, scene::RenderMode::Shaded);
    QCOMPARE(view->lastRenderTime, 2000); // rendered
}

void MainFrameTest::comboViewTurnsSelectIntoDefaultSelect() {
    RunningApp running;
    CEditorView *view = running.StartEditing();
    QVERIFY(view);
    // Objects mode comes first because the Select tool is not to be had in View mode, where a new
    // view starts. The checks after it make sure that the tool really was Select before the combo
    // goes back to View.
    ChooseMode(running, scene::SelectionMode::Objects);
    QVERIFY(running.Execute(ID_TOOL_SELECT));
    QCOMPARE(view->tool, scene::EditTool::Select);
    clockNow = 2100;
    ChooseMode(running, scene::SelectionMode::View);
    QCOMPARE(view->editContext.selectionMode, scene::SelectionMode::View);
    // Nothing here picks a tool after the change of mode, so the switch from Select to
    // DefaultSelect is the mode change's own doing.
    QCOMPARE(view->tool, scene::EditTool::DefaultSelect);
    QCOMPARE(view->lastRenderTime, 2100);
}

void MainFrameTest::comboWithoutDocumentDoesNothing() {
    RunningApp running;
    QVERIFY(running.Activate());
    // ChooseMode has checked that the combo itself moves to Bones. What must not follow without a
    // view is a message or an active editor view.
    ChooseMode(running, scene::SelectionMode::Bones);
    QVERIFY(running.messages.messages.empty());
    QCOMPARE(running.Frame()->GetActiveEditorView(), nullptr);
    // A view made afterwards starts in View whatever the combo showed, and the combo says so.
    CEditorView *view = running.NewDocument();
    QVERIFY(view);
    QCOMPARE(view->editContext.selectionMode, scene::SelectionMode::View);
    QCOMPARE(running.Frame()->dialogBar.SelectionModeCombo()->currentIndex(),
             static_cast<int>(scene::SelectionMode::View));
}

void MainFrameTest::comboShowsTheModeOfTheViewThatBecomesActive() {
    RunningApp running;
    CEditorView *first = running.StartEditing();
    CEditorView *second = running.NewDocument();
    QVERIFY(first && second);
    // The document made last has the active view, so the first one has to be activated before the
    // combo can act on it.
    first->GetParentFrame()->ActivateFrame();
    QCOMPARE(running.ActiveView(), first);
    ChooseMode(running, scene::SelectionMode::Vertex);
    QCOMPARE(first->editContext.selectionMode, scene::SelectionMode::Vertex);
    second->GetParentFrame()->ActivateFrame();
    QCOMPARE(running.ActiveView(), second);
    // The mode belongs to the view and the combo only shows it. After Vertex was chosen for the
    // first view, the second still has View, and going back to the first brings Vertex back into
    // the combo.
    QCOMPARE(running.Frame()->dialogBar.SelectionModeCombo()->currentText(), QStringLiteral("View"));
    QCOMPARE(second->editContext.selectionMode, scene::SelectionMode::View);
    first->GetParentFrame()->ActivateFrame();
    QCOMPARE(running.Frame()->dialogBar.SelectionModeCombo()->currentText(), QStringLiteral("Vertex"));
    QCOMPARE(first->editContext.selectionMode, scene::SelectionMode::Vertex);
}

// Each control of the dialog bar has a tooltip, the keys that do the same where there are any, and
// a status text.
void MainFrameTest::theBarsControlsSayWhatTheyDo() {
    RunningApp running;
    CDialogBar &bar = running.Frame()->dialogBar;
    struct Control {
        QWidget *widget;
        const char *tooltip;
        const char *status;
    };
    // One table for the bar's four controls. A control added to the bar is not covered until it
    // has an entry here.
    for (const Control &c :
         {Control{bar.SelectionModeCombo(), "Selection mode: View, Objects, Vertex, Bones or Camera",
                  "What clicks and drags in the views work on: the camera, objects, vertices, bones"},
          Control{bar.FrameSlider(), "Frame (Left, Right, Home, End in a view)",
                  "The frame every view shows: drag it through the animation"},
          Control{bar.FrameScrollBar(), "Previous or next frame", "Step one frame back or on"},
          Control{bar.StepsEdit(), "In-betweens after this keyframe (0 to 99)",
                  "In-between frames from the current keyframe to the next; type 0 to 99 and press Enter"}}) {
        QCOMPARE(c.widget->toolTip(), QString::fromUtf8(c.tooltip));
        QCOMPARE(c.widget->statusTip(), QString::fromUtf8(c.status));
    }
}

// The slider, the scroll bar and "Steps" carry the active document's animation; a new one has one
// frame, so they can be operated without moving anything (the animation tests drive them further).
void MainFrameTest::animationControlsOfAOneFrameAnimationStayPut() {
    RunningApp running;
    CEditorView *view = running.StartEditing();
    QVERIFY(view);
    CDialogBar &bar = running.Frame()->dialogBar;
    QCOMPARE(bar.SelectionModeCombo()->count(), 5);
    QCOMPARE(bar.SelectionModeCombo()->itemText(4), QStringLiteral("Camera"));
    QCOMPARE(bar.FrameSlider()->objectName(), QString::number(IDC_FRAME_SLIDER));
    QCOMPARE(bar.FrameScrollBar()->objectName(), QString::number(IDC_FRAME_SCROLL));
    QCOMPARE(bar.StepsEdit()->objectName(), QString::number(IDC_STEPS));

    // A copy, not a reference, so that the comparisons at the end see the values from before the
    // controls were worked.
    const EditContext before = view->editContext;
    const std::int32_t renderedAt = view->lastRenderTime;
    // Differs from the time of the last render, so that any render during the steps below would
    // change lastRenderTime and show up in the comparison with renderedAt.
    clockNow = 3000;
    // One frame means the range 0 to 0: Page Up on the slider and a single step on the scroll bar
    // have nowhere to go and leave the value at 0.
    QCOMPARE(bar.FrameSlider()->maximum(), 0);
    QCOMPARE(bar.FrameScrollBar()->maximum(), 0);
    QCOMPARE(bar.StepsEdit()->text(), QStringLiteral("0"));
    bar.FrameSlider()->setFocus();
    QTest::keyClick(bar.FrameSlider(), Qt::Key_PageUp);
    bar.FrameScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar.StepsEdit()->setFocus();
    bar.StepsEdit()->selectAll();
    // Select all has marked the old "0", so the first digit replaces it. The x and the minus sign
    // are refused one by one while the digits around them stay, which makes "123" of "12x-3".
    // Without Enter the timeline keeps its 0 steps.
    QTest::keyClicks(bar.StepsEdit(), "12x-3");
    QCOMPARE(bar.StepsEdit()->text(), QStringLiteral("123")); // digits only, not entered yet
    QCOMPARE(bar.FrameSlider()->value(), 0);
    QCOMPARE(bar.FrameScrollBar()->value(), 0);
    QCOMPARE(view->GetDocument()->timeline.CurrentSteps(), 0);

    QCOMPARE(view->lastRenderTime, renderedAt);
    QCOMPARE(view->editContext.selectionMode, before.selectionMode);
    QCOMPARE(view->editContext.renderMode, before.renderMode);
    QCOMPARE(view->editContext.frameIndex, before.frameIndex);
    QCOMPARE(view->editContext.axisLock, before.axisLock);
    QVERIFY(!view->GetDocument()->IsModified());
}

// Modes, tools and expected values travel as plain int, so the enums need no registering as Qt
// types. The "field" column says which part of the view's state the expected number belongs to.
void MainFrameTest::keysActOnTheActiveView_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("startTool");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("expected");

    const int none = Qt::NoModifier;
    const int alt = Qt::AltModifier;
    QTest::newRow("M: Move") << int(scene::SelectionMode::View) << int(scene::EditTool::DefaultSelect) << int(Qt::Key_M)
                             << none << "tool" << int(scene::EditTool::Move);
    QTest::newRow("R: Rotate") << int(scene::SelectionMode::View) << int(scene::EditTool::DefaultSelect)
                               << int(Qt::Key_R) << none << "tool" << int(scene::EditTool::Rotate);
    QTest::newRow("S: Size") << int(scene::SelectionMode::View) << int(scene::EditTool::DefaultSelect) << int(Qt::Key_S)
                             << none << "tool" << int(scene::EditTool::Size);
    QTest::newRow("Esc: Default select") << int(scene::SelectionMode::Objects) << int(scene::EditTool::Move)
                                         << int(Qt::Key_Escape) << none << "tool"
                                         << int(scene::EditTool::DefaultSelect);
    QTest::newRow("Space: Select in Objects")
        << int(scene::SelectionMode::Objects) << int(scene::EditTool::DefaultSelect) << int(Qt::Key_Space) << none
        << "tool" << int(scene::EditTool::Select);
    // The rows where a key must do nothing start from Move, a tool that neither Space nor S leads
    // to. An unwanted switch to Select or Size would therefore be seen.
    QTest::newRow("Space does nothing in View") << int(scene::SelectionMode::View) << int(scene::EditTool::Move)
                                                << int(Qt::Key_Space) << none << "tool" << int(scene::EditTool::Move);
    QTest::newRow("S does nothing in Bones") << int(scene::SelectionMode::Bones) << int(scene::EditTool::Move)
                                             << int(Qt::Key_S) << none << "tool" << int(scene::EditTool::Move);
    QTest::newRow("Z: Z lock while rotating") << int(scene::SelectionMode::Objects) << int(scene::EditTool::Rotate)
                                              << int(Qt::Key_Z) << none << "axis" << int(scene::AxisLock::Z);
    QTest::newRow("Y: Y lock while moving") << int(scene::SelectionMode::Objects) << int(scene::EditTool::Move)
                                            << int(Qt::Key_Y) << none << "axis" << int(scene::AxisLock::Y);
    QTest::newRow("Alt+2 in Objects") << int(scene::SelectionMode::Objects) << int(scene::EditTool::DefaultSelect)
                                      << int(Qt::Key_2) << alt << "render" << int(scene::RenderMode::WireframeNoBack);
    QTest::newRow("Alt+3 in View") << int(scene::SelectionMode::View) << int(scene::EditTool::DefaultSelect)
                                   << int(Qt::Key_3) << alt << "render" << int(scene::RenderMode::Shaded);
    QTest::newRow("Alt+3 in Objects") << int(scene::SelectionMode::Objects) << int(scene::EditTool::DefaultSelect)
                                      << int(Qt::Key_3) << alt << "render" << int(scene::RenderMode::Shaded);
    QTest::newRow("Alt+4 in Vertex") << int(scene::SelectionMode::Vertex) << int(scene::EditTool::DefaultSelect)
                                     << int(Qt::Key_4) << alt << "render" << int(scene::RenderMode::Textured);
    QTest::newRow("Alt+4 in Bones") << int(scene::SelectionMode::Bones) << int(scene::EditTool::DefaultSelect)
                                    << int(Qt::Key_4) << alt << "render" << int(scene::RenderMode::Textured);
}

void MainFrameTest::keysActOnTheActiveView() {
    QFETCH(int, mode);
    QFETCH(int, startTool);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, field);
    QFETCH(int, expected);
    RunningApp running;
    CEditorView *view = running.StartEditing();
    QVERIFY(view);
    ChooseMode(running, static_cast<scene::SelectionMode>(mode));
    // Set after the mode, because a change of mode may change the tool as well: going to View
    // turns Select into DefaultSelect.
    view->tool = static_cast<scene::EditTool>(startTool);
    // The user clicks into the view, which then has the keyboard.
    view->GetWidget()->setFocus();
    // ChooseMode left the focus in the combo, where a letter would choose an item. Focus may
    // arrive only after some events have been handled, so this waits for it rather than testing
    // once.
    QTRY_VERIFY(view->GetWidget()->hasFocus());
    QTest::keyClick(view->GetWidget(), static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    // Any field other than "tool" and "axis" is read as the render mode, so a misspelt name in a
    // row would compare the wrong value without a word.
    const int actual = field == "tool"   ? static_cast<int>(view->tool)
                       : field == "axis" ? static_cast<int>(view->editContext.axisLock)
                                         : static_cast<int>(view->editContext.renderMode);
    QCOMPARE(actual, expected);
}

// A key of 0 stands for no key at all: that row goes through the menu item instead.
void MainFrameTest::helpCommandsOpenTheHelpWindow_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F1") << int(Qt::Key_F1) << int(Qt::NoModifier);
    QTest::newRow("Shift+F1") << int(Qt::Key_F1) << int(Qt::ShiftModifier);
    QTest::newRow("Help Topics") << 0 << 0;
}

void MainFrameTest::helpCommandsOpenTheHelpWindow() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    RunningApp running;
    QVERIFY(running.Activate());
    if (key)
        QTest::keyClick(running.Window(), static_cast<Qt::Key>(key), static_cast<Qt::KeyboardModifiers>(modifiers));
    else
        FindItem(running, ID_HELP_FINDER)->trigger();
    CHelpWindow *help = running.Frame()->GetHelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    // The plain text leaves the page's markup out, so a phrase is found even where the page
    // formats it. The phrases are samples from different parts of the help, and a missing one is
    // named in the failure message.
    const QString page = help->Browser()->toPlainText();
    for (const char *text : {"Selection modes", "Bones", "Camera", "Ctrl+N", "Alt+Backspace", "Shift+F6",
                             "Select objects tool", "Objects > Add > Figure", "Window > Arrange Icons"})
        QVERIFY2(page.contains(QString::fromUtf8(text)), text);
}

void MainFrameTest::printDirectPrintsTheViewsPicture() {
    RunningApp running;
    QVERIFY(running.Activate());
    // No view: nothing to print, and the command is not carried out.
    QVERIFY(!running.Execute(ID_FILE_PRINT_DIRECT));
    QVERIFY(running.NewDocument());
    QTemporaryDir dir;
    const QString pdf = dir.filePath("picture.pdf");
    // A file name ending in .pdf makes QPrinter write a PDF to that file, so the test needs no
    // real printer. The printer is shared, which is why the name is emptied again after the
    // command; otherwise later printing would still go to this path.
    ui::SharedPrinter().setOutputFileName(pdf);
    QVERIFY(running.Execute(ID_FILE_PRINT_DIRECT));
    ui::SharedPrinter().setOutputFileName(QString());
    QVERIFY(running.messages.messages.empty());
    // QFileInfo gives a size of 0 for a file that does not exist, so this one check covers both a
    // missing and an empty file. The folder goes with QTemporaryDir at the end of the test.
    QVERIFY(QFileInfo(pdf).size() > 0);
}

// Real keys through the display server (no window manager runs under the tests' server): each
// new document window's view has the keyboard at once, with no click and no activation by us.
void MainFrameTest::keysReachEachNewViewWithoutAWindowManager() {
    RunningApp running;
    QVERIFY(running.Activate());
    // The second round matters as much as the first: by then another document's view has the
    // keyboard, and the new view has to take it over.
    for (int document = 0; document < 2; ++document) {
        QVERIFY(running.Execute(ID_FILE_NEW));
        CEditorView *view = running.ActiveView();
        QVERIFY(view && apptest::WaitUntilDrawn(view));
        // A key sent through the display server goes to whichever window has the input focus, so
        // both the window and the view must have it before the key is sent.
        QTRY_VERIFY(running.Window()->isActiveWindow());
        QTRY_COMPARE(QApplication::focusWidget(), view->GetWidget());
        // Esc turns the move tool into the default select, in the view that has the keyboard.
        view->editContext.selectionMode = scene::SelectionMode::Objects;
        // Set directly, so that only the Escape key can bring the tool to DefaultSelect.
        view->tool = scene::EditTool::Move;
        // Waits until xdotool has ended and returns its exit code; if the program cannot be
        // started the result is negative, so the test fails on a machine without it. The key
        // itself reaches the application later, through the event loop, hence the retrying
        // comparison that follows.
        QCOMPARE(QProcess::execute("xdotool", {"key", "Escape"}), 0);
        QTRY_COMPARE(view->tool, scene::EditTool::DefaultSelect);
    }
}

// Supplies main with a QApplication and runs the slots of the class. As the class with Q_OBJECT is
// declared in a .cpp, moc's output for it has to be included here, after the declaration.
QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
