// The payer picker of the reports screen (see the header).
#include "modules/cantina/screens/cantina_client_picker_dialog.h"

#include "core/json/json_read.h"
#include "core/text/format_ro.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_valori.h"
#include "modules/cantina/screens/cantina_common.h"
#include "ui/dialogs.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "ui/widgets/spinner.h"
#include "modules/cantina/cantina_api.h"
#include "ui/layouts.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Lets the user choose one payer or all of them and keeps the choice as an id in m_ales. The
// constructor calls refresh() while m_loading is still true, which shows the spinner, then starts
// _load(), which fetches the payers once and calls refresh() again. From then on typing only
// filters m_clienti in memory, with no further request. The button for all payers, a click or
// activation in the list and Enter in the search all end in alege().
QPixmap badge(const QString &tip)
{
    const int d = 30;
    // The pixmap is 60 by 60 pixels with a ratio of 2, so the painter works in a 30 by 30 square
    // and the badge stays sharp on dense screens. The ratio has to be set before the painter
    // opens.
    QPixmap pm(d * 2, d * 2);
    pm.setDevicePixelRatio(2);
    // A new QPixmap has undefined content; without this the corners around the circle could show
    // garbage.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tip == QLatin1String("PJ") ? AppTheme::indigo : AppTheme::primary);
    p.drawEllipse(QRectF(0, 0, d, d));
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSizeF(8);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 0, d, d), Qt::AlignCenter, tip);
    return pm;
}

} // namespace

_ClientPickerDialog::_ClientPickerDialog(AppContext &ctx, QWidget *parent)
    : QDialog(parent)
    , m_ctx(ctx)
{
    setObjectName(QStringLiteral("cantinaClientPicker"));
    setWindowTitle(QStringLiteral("Raport elevi pe client"));
    Dialogs::style(this, 420);
    setFixedSize(420 + 48, 460 + 120);
    auto *l = Layouts::vbox(this, {24, 20, 24, 16}, 10);
    l->addWidget(Dialogs::title(QString(), QColor(), QStringLiteral("Raport elevi pe client")));

    auto *toti = new QPushButton(Icons::icon(QStringLiteral("people"), Qt::white, 20), QStringLiteral("Toți clienții"));
    toti->setObjectName(QStringLiteral("cantinaPickerToti"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // this one.
    toti->setAutoDefault(false);
    l->addWidget(toti);
    connect(toti, &QPushButton::clicked, this, [this] { alege(0); });

    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("cantinaPickerSearch"));
    m_search->setPlaceholderText(QStringLiteral("Caută client (nume / CNP / CUI)"));
    m_search->addAction(Icons::icon(QStringLiteral("search"), AppTheme::textSecondary, 18), QLineEdit::LeadingPosition);
    m_search->setClearButtonEnabled(true);
    l->addWidget(m_search);
    connect(m_search, &QLineEdit::textChanged, this, &_ClientPickerDialog::refresh);
    // Enter in the search takes the highlighted payer (the first one shown),
    // not "Renunță".
    m_search->installEventFilter(this);

    // The order of adding fixes the page numbers that refresh() and eventFilter() use: 0 spinner,
    // 1 empty text, 2 list.
    m_stack = new QStackedWidget;
    auto *spinBox = new QWidget;
    auto *sl = new QVBoxLayout(spinBox);
    auto *spinner = new Spinner(32);
    spinner->setObjectName(QStringLiteral("cantinaPickerSpinner"));
    sl->addWidget(spinner, 0, Qt::AlignCenter);
    m_stack->addWidget(spinBox);
    m_empty = new Label(QStringLiteral("Niciun client."));
    m_empty->setObjectName(QStringLiteral("cantinaPickerEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    AppTheme::setRole(m_empty, "emptyState");
    m_stack->addWidget(m_empty);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("cantinaPickerList"));
    m_list->setIconSize(QSize(30, 30));
    m_list->setSpacing(1);
    m_stack->addWidget(m_list);
    l->addWidget(m_stack, 1);
    // The id travels with the item in UserRole, so a choice does not depend on the row's place in
    // the filtered list.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *it) { alege(it->data(Qt::UserRole).toLongLong()); });
    connect(m_list, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *it) { alege(it->data(Qt::UserRole).toLongLong()); });

    auto *buttons = new QDialogButtonBox;
    QPushButton *renunta = buttons->addButton(QStringLiteral("Renunță"), QDialogButtonBox::RejectRole);
    renunta->setObjectName(QStringLiteral("cantinaPickerRenunta"));
    AppTheme::setRole(renunta, "text");
    renunta->setAutoDefault(false);
    l->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_search->setFocus();
    refresh();
    _load();
}

QCoro::Task<> _ClientPickerDialog::_load()
{
    auto request = Cantina::request(this, &m_loads, [&api = m_ctx.api()] { return Cantina::Api(api).clienti(); });
    const auto r = co_await std::move(request);
    if (!r)
        co_return;
    // A failed load shows no message: the list stays empty.
    if (r->ok())
        m_clienti = jr::objects(*r->value);
    // Cleared after a failure too, or the spinner would stay; it must come before refresh(), which
    // returns early while it is set.
    m_loading = false;
    refresh();
}

// Rebuilds the list from m_clienti and the current search text. Text typed during the load is not
// lost, since the refresh() at the end of _load() reads it then.
void _ClientPickerDialog::refresh()
{
    if (m_loading) {
        m_stack->setCurrentIndex(0);
        return;
    }
    m_list->clear();
    const QList<boost::json::object> shown = Cantina::filtreazaClienti(m_clienti, m_search->text());
    for (const boost::json::object &c : shown) {
        // Any type other than PJ is shown as PF.
        const QString tip = jr::text(c, "tip") == QLatin1String("PJ") ? QStringLiteral("PJ") : QStringLiteral("PF");
        // Payer records carry every key, the other type's empty: an empty CNP falls to the CUI.
        const QString cnp = jr::text(c, "cnp");
        const QString cod = cnp.isEmpty() ? jr::text(c, "cui") : cnp;
        const QString sub = cod + QStringLiteral(" · ")
                            + FormatRo::count(jr::toInt(c, "nr_elevi"), QStringLiteral("elev"), QStringLiteral("elevi"));
        auto *it = new QListWidgetItem(QIcon(badge(tip)), Cantina::numeClient(c) + u'\n' + sub);
        it->setData(Qt::UserRole, jr::toInt(c, "id_client"));
        it->setToolTip(sub);
        m_list->addItem(it);
    }
    // For example, three matches show page 2, and a filter that matches nothing shows page 1.
    m_stack->setCurrentIndex(shown.isEmpty() ? 1 : 2);
}

bool _ClientPickerDialog::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_search && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The page is tested as well as the count, so a row can be chosen only while the list
            // is on screen.
            if (m_list->count() > 0 && m_stack->currentIndex() == 2) {
                QListWidgetItem *it = m_list->currentItem() ? m_list->currentItem() : m_list->item(0);
                alege(it->data(Qt::UserRole).toLongLong());
            }
            // Enter is consumed even when there is nothing to choose, so the dialog stays open
            // during the load or with no match.
            return true;
        }
        // Down moves from the search into the list and highlights the first row if none is, so the
        // arrows and Enter go on from there.
        if (key == Qt::Key_Down && m_list->count() > 0 && m_stack->currentIndex() == 2) {
            m_list->setFocus();
            if (!m_list->currentItem())
                m_list->setCurrentRow(0);
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// The id is stored before accept(), whose signals may lead straight to a reader of ales().
// Cancelling never comes here, so m_ales stays empty then, which differs from 0 for all payers.
void _ClientPickerDialog::alege(qint64 id)
{
    m_ales = id;
    accept();
}
