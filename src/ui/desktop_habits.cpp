// The application-wide habits of desktop-habits.h: one event filter on the
// application (dialogs, drop-downs, wheel, text fields) and one translator of
// our own for the few Qt texts the client shows, since the system has no
// Romanian translation of Qt installed.
#include "ui/desktop_habits.h"

#include "ui/accessible_names.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QHash>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QToolButton>
#include <QTranslator>
#include <QWheelEvent>

namespace {

// Qt's source texts (without their "&" mnemonics) and their Romanian form.
const QHash<QString, QString> &romanian()
{
    // Built on the first call and then shared. A key has to match Qt's source text exactly once
    // single "&" signs are gone, including line breaks, "%1" and the trailing space of "Show ".
    // The "%1" must also stay in the Romanian text, because Qt fills it in after the lookup.
    static const QHash<QString, QString> t = {
        // file dialog
        {QStringLiteral("Look in:"), QStringLiteral("Caută în:")},
        {QStringLiteral("File name:"), QStringLiteral("Nume fișier:")},
        {QStringLiteral("Files of type:"), QStringLiteral("Tip fișiere:")},
        {QStringLiteral("Directory:"), QStringLiteral("Dosar:")},
        {QStringLiteral("Open"), QStringLiteral("Deschide")},
        {QStringLiteral("Save"), QStringLiteral("Salvează")},
        {QStringLiteral("Save As"), QStringLiteral("Salvează ca")},
        {QStringLiteral("Choose"), QStringLiteral("Alege")},
        {QStringLiteral("Find Directory"), QStringLiteral("Alege dosarul")},
        {QStringLiteral("Cancel"), QStringLiteral("Anulează")},
        {QStringLiteral("Back"), QStringLiteral("Înapoi")},
        {QStringLiteral("Go back"), QStringLiteral("Înapoi")},
        {QStringLiteral("Forward"), QStringLiteral("Înainte")},
        {QStringLiteral("Go forward"), QStringLiteral("Înainte")},
        {QStringLiteral("Parent Directory"), QStringLiteral("Dosarul părinte")},
        {QStringLiteral("Go to the parent directory"), QStringLiteral("Dosarul părinte")},
        {QStringLiteral("Create New Folder"), QStringLiteral("Dosar nou")},
        {QStringLiteral("Create a New Folder"), QStringLiteral("Dosar nou")},
        {QStringLiteral("New Folder"), QStringLiteral("Dosar nou")},
        {QStringLiteral("List View"), QStringLiteral("Listă")},
        {QStringLiteral("Change to list view mode"), QStringLiteral("Afișare ca listă")},
        {QStringLiteral("Detail View"), QStringLiteral("Detalii")},
        {QStringLiteral("Change to detail view mode"), QStringLiteral("Afișare cu detalii")},
        {QStringLiteral("Sidebar"), QStringLiteral("Locuri")},
        {QStringLiteral("List of places and bookmarks"), QStringLiteral("Locuri și marcaje")},
        {QStringLiteral("Files"), QStringLiteral("Fișiere")},
        {QStringLiteral("Rename"), QStringLiteral("Redenumește")},
        {QStringLiteral("Delete"), QStringLiteral("Șterge")},
        {QStringLiteral("Show hidden files"), QStringLiteral("Arată fișierele ascunse")},
        {QStringLiteral("Show "), QStringLiteral("Arată ")},
        {QStringLiteral("All Files (*)"), QStringLiteral("Toate fișierele (*)")},
        {QStringLiteral("Recent Places"), QStringLiteral("Locuri recente")},
        {QStringLiteral("My Computer"), QStringLiteral("Computer")},
        {QStringLiteral("Computer"), QStringLiteral("Computer")},
        {QStringLiteral("Name"), QStringLiteral("Nume")},
        {QStringLiteral("Size"), QStringLiteral("Mărime")},
        {QStringLiteral("Type"), QStringLiteral("Tip")},
        {QStringLiteral("Kind"), QStringLiteral("Tip")},
        {QStringLiteral("Date Modified"), QStringLiteral("Modificat")},
        {QStringLiteral("%1 already exists.\nDo you want to replace it?"), QStringLiteral("%1 există deja.\nÎl înlocuiți?")},
        {QStringLiteral("%1\nFile not found.\nPlease verify the correct file name was given."),
         QStringLiteral("%1\nFișierul nu a fost găsit.\nVerificați numele dat.")},
        {QStringLiteral("%1\nDirectory not found.\nPlease verify the correct directory name was given."),
         QStringLiteral("%1\nDosarul nu a fost găsit.\nVerificați numele dat.")},
        {QStringLiteral("Are you sure you want to delete '%1'?"), QStringLiteral("Sigur ștergeți „%1”?")},
        // standard buttons
        {QStringLiteral("OK"), QStringLiteral("OK")},
        {QStringLiteral("Close"), QStringLiteral("Închide")},
        {QStringLiteral("Yes"), QStringLiteral("Da")},
        {QStringLiteral("No"), QStringLiteral("Nu")},
        {QStringLiteral("Yes to All"), QStringLiteral("Da la toate")},
        {QStringLiteral("No to All"), QStringLiteral("Nu la toate")},
        {QStringLiteral("Apply"), QStringLiteral("Aplică")},
        {QStringLiteral("Reset"), QStringLiteral("Resetează")},
        {QStringLiteral("Discard"), QStringLiteral("Renunță")},
        {QStringLiteral("Help"), QStringLiteral("Ajutor")},
        {QStringLiteral("Retry"), QStringLiteral("Reîncearcă")},
        {QStringLiteral("Ignore"), QStringLiteral("Ignoră")},
        {QStringLiteral("Abort"), QStringLiteral("Abandonează")},
        {QStringLiteral("Save All"), QStringLiteral("Salvează tot")},
        {QStringLiteral("Restore Defaults"), QStringLiteral("Valori implicite")},
        // context menu of text fields
        {QStringLiteral("Undo"), QStringLiteral("Anulează modificarea")},
        {QStringLiteral("Redo"), QStringLiteral("Refă")},
        {QStringLiteral("Cut"), QStringLiteral("Decupează")},
        {QStringLiteral("Copy"), QStringLiteral("Copiază")},
        {QStringLiteral("Paste"), QStringLiteral("Lipește")},
        {QStringLiteral("Select All"), QStringLiteral("Selectează tot")},
    };
    return t;
}

// The gate that keeps short words such as "Open" or "Name" from being replaced in contexts other
// than Qt's own listed here. A new entry in romanian() has no effect through the translator unless
// its context is in this list. `context` must not be null; translate() checks that first.
bool translatedContext(const char *context)
{
    static const QByteArray contexts[] = {"QFileDialog", "QFileSystemModel", "QPlatformTheme",    "QDialogButtonBox",
                                          "QMessageBox", "QLineEdit",        "QWidgetTextControl"};
    for (const QByteArray &c : contexts) {
        if (c == context)
            return true;
    }
    return false;
}

class RomanianQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No message file is loaded, so the base class would call this translator empty although
    // translate() has texts to give, and Qt looks at this answer when the translator is installed.
    bool isEmpty() const override { return false; }
    // A null QString means "not mine": Qt then asks the next translator and finally falls back to
    // the source text.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (!context || !sourceText || !translatedContext(context))
            return QString();
        const QString ro = DesktopHabits::qtText(context, QString::fromUtf8(sourceText));
        // qtText() hands back its input when it knows no translation, so equal texts are turned
        // into null. "OK", which is listed as itself, takes this path too and still shows as "OK".
        return ro == QString::fromUtf8(sourceText) ? QString() : ro;
    }
};

// Looks from the parent upwards, so `w` itself is never the answer. The search ends at the first
// window, after testing it, so a wheel turned in a dialog does not scroll the page behind that
// dialog.
QAbstractScrollArea *scrollingAncestor(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        if (auto *a = qobject_cast<QAbstractScrollArea *>(p))
            return a;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

// The drop-down or number field a wheel event is aimed at (its line edit
// included), when it does not have the focus.
QWidget *unfocusedValueWidget(QObject *o)
{
    auto *w = qobject_cast<QWidget *>(o);
    // Two steps only: the object itself, then its parent. For a number field's inner line edit the
    // first step finds nothing and the second finds the field, whose own focus then decides.
    for (int i = 0; w && i < 2; ++i, w = w->parentWidget()) {
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            return w->hasFocus() ? nullptr : w;
    }
    return nullptr;
}

// These dialogs set up their own buttons, so the filter leaves their default button alone.
bool isToolkitDialog(QDialog *d)
{
    return qobject_cast<QMessageBox *>(d) || qobject_cast<QFileDialog *>(d) || qobject_cast<QInputDialog *>(d)
           || qobject_cast<QProgressDialog *>(d);
}

// A push or tool button (a menu tile among them) that has the focus and is
// handed Enter: it is clicked. A toggle is a field: Enter there goes on to
// the dialog's default button.
bool pressesFocusedButton(QObject *o, const QKeyEvent *k)
{
    // Enter on the number pad carries KeypadModifier and still counts; with Ctrl, Shift or Alt
    // held the key goes on as usual.
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier))
        return false;
    auto *b = qobject_cast<QAbstractButton *>(o);
    if (!b || !b->hasFocus() || b->isCheckable() || !(qobject_cast<QPushButton *>(b) || qobject_cast<QToolButton *>(b)))
        return false;
    // Auto-repeat is swallowed without a click, so holding Enter presses the button once and the
    // repeats do not reach the dialog's default button. Nothing touches the button after click(),
    // since a slot may have deleted it.
    if (!k->isAutoRepeat() && b->isEnabled())
        b->click();
    return true;
}

// Sees events before their receiver does. Returning true ends delivery; the cases that only adjust
// a widget break out, so the widget still handles the event itself.
class HabitsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Wheel:
            if (QWidget *w = unfocusedValueWidget(o)) {
                // The page scrolls; the value stays.
                if (QAbstractScrollArea *area = scrollingAncestor(w))
                    QCoreApplication::sendEvent(area->viewport(), e);
                // Swallowed even when no scroll area was found: the wheel then does nothing, and
                // the value stays. The event sent above passes through this filter again, but a
                // viewport inside a plain scroll area is not a value field and gets through.
                return true;
            }
            break;
        case QEvent::KeyPress:
            // Enter on a focused button presses that button, not the
            // dialog's default one: the default takes Enter from fields.
            if (pressesFocusedButton(o, static_cast<QKeyEvent *>(e)))
                return true;
            break;
        case QEvent::ToolTipChange:
            if (o->isWidgetType())
                AccessibleNames::name(static_cast<QWidget *>(o));
            break;
        case QEvent::Show:
            // Show comes each time a widget appears, not just the first, so a name given by the
            // kit is worked out again then; name() itself leaves the screen's own names alone.
            if (o->isWidgetType())
                AccessibleNames::name(static_cast<QWidget *>(o));
            if (auto *d = qobject_cast<QDialog *>(o); d && !isToolkitDialog(d)) {
                DesktopHabits::applyDefaultButton(d);
            } else if (auto *w = qobject_cast<QWidget *>(o); w && w->isWindow()) {
                // A drop-down's list is a window of its own whose parent is the combo box; that is
                // how it is told from other windows.
                if (auto *combo = qobject_cast<QComboBox *>(w->parentWidget())) {
                    // After the combo placed it: grow it once shown.
                    QPointer<QComboBox> c(combo);
                    // Queued, so it runs once control is back in the event loop and the combo has
                    // finished placing its list. Resizing right here could be overwritten by that
                    // placement. With the combo as context, the call is dropped if the combo is
                    // destroyed first.
                    QMetaObject::invokeMethod(
                        combo,
                        [c] {
                            if (c)
                                DesktopHabits::fitPopup(c);
                        },
                        Qt::QueuedConnection);
                }
            }
            break;
        case QEvent::Polish:
            // Tab moves on in the client's multi-line fields; none of them
            // wants a tab character.
            if (auto *t = qobject_cast<QPlainTextEdit *>(o))
                t->setTabChangesFocus(true);
            else if (auto *t = qobject_cast<QTextEdit *>(o))
                t->setTabChangesFocus(true);
            // A wheel would otherwise give a drop-down the focus, and the
            // next turn of it would change the value.
            if (qobject_cast<QComboBox *>(o) || qobject_cast<QAbstractSpinBox *>(o)) {
                auto *w = static_cast<QWidget *>(o);
                // Only the WheelFocus policy is narrowed; Tab and click still give focus. A field
                // set to NoFocus or another policy keeps it.
                if (w->focusPolicy() == Qt::WheelFocus)
                    w->setFocusPolicy(Qt::StrongFocus);
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }
};

// Paints the marked entries of a menu in red; everything else as the
// application style does.
class DangerMenuStyle : public QProxyStyle {
public:
    // The proxy takes ownership of the Fusion style passed to it.
    DangerMenuStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {}
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        if (element == CE_MenuItem) {
            // A highlighted entry is left out, so it keeps the normal selection colours.
            if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
                item && qobject_cast<const QMenu *>(widget) && !(item->state & State_Selected)) {
                for (const QAction *a : widget->actions()) {
                    // The style option does not carry the action, so the entry is matched by its
                    // text. A shortcut follows a tab in that text and is cut off first:
                    // "Șterge\tDel" is compared as "Șterge".
                    if (DesktopHabits::isDanger(a) && item->text.section(u'\t', 0, 0) == a->text()) {
                        // The option is const, so the colours change in a copy. setColor() without
                        // a group covers the active, inactive and disabled groups alike.
                        QStyleOptionMenuItem red(*item);
                        for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
                            red.palette.setColor(role, AppTheme::error);
                        QProxyStyle::drawControl(element, &red, painter, widget);
                        // Without this return the entry would be painted a second time in the
                        // normal colours below.
                        return;
                    }
                }
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

} // namespace

namespace DesktopHabits {

// Both pointers must be valid. The property set here is what isDanger() reads at paint time, so an
// action may be marked before or after it joins the menu.
void markDanger(QMenu *menu, QAction *action)
{
    // One style serves all marked menus. QWidget::setStyle() does not take ownership, so the
    // application is made its parent; the QPointer turns null when the style goes with it.
    static QPointer<QStyle> style;
    if (!style) {
        style = new DangerMenuStyle;
        style->setParent(qApp);
    }
    action->setProperty("danger", true);
    menu->setStyle(style);
}

// An action that was never marked has no such property, and the invalid QVariant reads as false.
bool isDanger(const QAction *action) { return action && action->property("danger").toBool(); }

// The context is ignored here, so a direct caller gets a translation whatever the context; the
// restriction lies in translatedContext().
QString qtText(const char *, const QString &source)
{
    QString key = source;
    // "&&" stays a literal ampersand; a single "&" marks a mnemonic.
    key.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    // Runs only after "&&" is parked as \x01, or both its signs would be lost. "&Save" becomes
    // "Save" and gives "Salvează"; "A && &B" becomes "A & B".
    key.remove(u'&');
    key.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    // An unknown key returns `source` untouched, with its "&" signs. A translated text has no
    // mnemonic, since the table holds none.
    return romanian().value(key, source);
}

void install(QApplication &app)
{
    // Makes a second call harmless. The filter belongs to the application, so the pointer is null
    // again once that application is gone.
    static QPointer<HabitsFilter> filter;
    if (filter)
        return;
    filter = new HabitsFilter(&app);
    app.installEventFilter(filter);
    AccessibleNames::install();
    // Owned by the application. Qt asks the translator installed last first, so one added later
    // takes precedence over this one.
    app.installTranslator(new RomanianQtTexts(&app));
    // Qt appends the display name to every window title ("… — VELATRO III");
    // an empty one ends every title, so nothing is appended.
    QGuiApplication::setApplicationDisplayName(QLatin1String(""));
}

// Leaves the dialog with at most one button that Enter can trigger. A default set by the screen is
// kept; otherwise the last suitable button is taken, so with "Anulează" created before "Salvează"
// the choice is "Salvează". Returns null when no button qualifies.
QPushButton *applyDefaultButton(QDialog *dialog)
{
    const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
    QPushButton *chosen = nullptr;
    for (QPushButton *b : buttons) {
        if (b->isDefault())
            chosen = b;
    }
    if (!chosen) {
        for (QPushButton *b : buttons) {
            // A confirming button waiting for input still takes Enter (and
            // does nothing): Enter never falls to "Anulează" instead.
            if (b->isVisibleTo(dialog) && !b->isCheckable() && b->window() == dialog)
                chosen = b;
        }
    }
    // Push buttons in a dialog are auto-default from the start, and such a button becomes the
    // default while it has the focus. Clearing this on the others keeps the default on the chosen
    // one.
    for (QPushButton *b : buttons) {
        if (b != chosen)
            b->setAutoDefault(false);
    }
    if (chosen)
        chosen->setDefault(true);
    return chosen;
}

// Enlarges an open drop-down list that is too low for its rows; it never shrinks one.
void fitPopup(QComboBox *combo)
{
    QAbstractItemView *view = combo->view();
    QWidget *popup = view ? view->window() : nullptr;
    // The list must sit in a visible window of its own. If its window were the combo's, the resize
    // below would hit the whole screen or dialog.
    if (!popup || popup == combo->window() || !popup->isVisible() || combo->count() == 0)
        return;
    const int rows = qMin(combo->count(), combo->maxVisibleItems());
    int rowHeight = 0;
    // The tallest row counts for all of them. Starting from 0 also absorbs the -1 that
    // sizeHintForRow() gives for a row it cannot measure.
    for (int i = 0; i < rows; ++i)
        rowHeight = qMax(rowHeight, view->sizeHintForRow(i));
    // The height taken by everything around the rows, such as frames and margins. With a popup of
    // 250 and a viewport of 242 this is 8, so ten rows of 28 want 288 and the popup grows by 38.
    const int chrome = popup->height() - view->viewport()->height();
    const int wanted = rows * rowHeight + chrome;
    if (popup->height() >= wanted)
        return;
    QRect g = popup->geometry();
    g.setHeight(wanted);
    if (const QScreen *s = combo->screen()) {
        const QRect avail = s->availableGeometry();
        // Height is capped before the moves, since a list taller than the screen could not be
        // fitted by moving. On a screen spanning 0 to 1079, a list of 288 at top 900 would end at
        // 1187, so it moves up to top 792.
        if (g.height() > avail.height())
            g.setHeight(avail.height());
        if (g.bottom() > avail.bottom())
            g.moveBottom(avail.bottom());
        if (g.top() < avail.top())
            g.moveTop(avail.top());
    }
    popup->setGeometry(g);
    // The list was scrolled for its old height, so the current entry is brought into view again.
    view->scrollTo(view->currentIndex());
}

// The caller configures and shows the dialog; a non-null parent deletes it along with itself.
QFileDialog *fileDialog(QWidget *parent, const QString &title)
{
    auto *d = new QFileDialog(parent, title);
    // A native dialog is drawn by the platform and would not use this application's translator.
    // The accept button gets no fixed label below, as its text depends on the mode; "Open", "Save"
    // and "Choose" are in the table.
    d->setOption(QFileDialog::DontUseNativeDialog, true);
    d->setLabelText(QFileDialog::LookIn, QStringLiteral("Caută în:"));
    d->setLabelText(QFileDialog::FileName, QStringLiteral("Nume fișier:"));
    d->setLabelText(QFileDialog::FileType, QStringLiteral("Tip fișiere:"));
    d->setLabelText(QFileDialog::Reject, QStringLiteral("Anulează"));
    return d;
}

} // namespace DesktopHabits
