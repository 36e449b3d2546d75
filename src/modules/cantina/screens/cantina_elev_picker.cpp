// The student search sheet (see the header).
#include "modules/cantina/screens/cantina_elev_picker.h"

#include "core/json/json_read.h"
#include "core/session/app_context.h"
#include "modules/cantina/cantina_nomenclatoare.h"
#include "modules/cantina/screens/cantina_common.h"
#include "modules/cantina/screens/cantina_randuri.h"
#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/labels.h"
#include "modules/cantina/cantina_api.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

// Searches students by name or CNP and closes with the chosen one, which the caller reads from
// ales(). Typing goes through _onChanged and the debounce timer to _cauta, whose reply replaces
// m_rezultate, and redraw turns that into list rows. Row numbers in the list index m_rezultate
// directly, so the two must change together. The search field's keys are filtered here, so a
// result can be picked without the mouse.
_ElevPicker::_ElevPicker(AppContext &ctx, QWidget *parent)
    : BottomSheet(parent, QStringLiteral("cantinaElevPicker"))
    , m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Caută elev"));
    // At least six tenths of the parent window's height: a window of 900 gives 540.
    if (parent && parent->window())
        setMinimumHeight(parent->window()->height() * 6 / 10);
    QVBoxLayout *l = body();
    m_search = Cantina::searchField(QStringLiteral("cantinaElevSearch"), QStringLiteral("Nume sau CNP (min. 2 caractere)"));
    // Lets eventFilter see Enter and Down before the line edit handles them.
    m_search->installEventFilter(this);
    l->addWidget(m_search);
    m_progress = Cantina::thinProgress();
    l->addWidget(m_progress);
    m_stack = new QStackedWidget;
    m_empty = Cantina::emptyState(QString(), QStringLiteral("cantinaElevEmpty"));
    m_stack->addWidget(m_empty);
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("cantinaElevList"));
    m_list->setIconSize(QSize(24, 24));
    m_stack->addWidget(m_list);
    l->addWidget(m_stack, 1);
    connect(m_search, &QLineEdit::textChanged, this, &_ElevPicker::_onChanged);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *it) { alege(m_list->row(it)); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *it) { alege(m_list->row(it)); });
    m_search->setFocus();
    redraw();
}

// The query is stored at once but read by _cauta when the timer fires, so the search uses the
// latest text. Spaces at the ends do not count towards the two characters.
void _ElevPicker::_onChanged(const QString &text)
{
    m_query = text.trimmed();
    m_debounce.start([this] { _cauta(); });
}

QCoro::Task<> _ElevPicker::_cauta()
{
    if (m_query.size() < 2) {
        m_rezultate.clear();
        // A search under way is outdated now.
        m_searches.invalidate();
        // An outdated reply returns early without resetting these, so the busy state has to be
        // cleared here.
        m_searching = false;
        m_progress->hide();
        redraw();
        co_return;
    }
    m_searching = true;
    m_progress->show();
    const QString q = m_query;
    auto request = Cantina::request(this, &m_searches,
                                    [&api = m_ctx.api(), q] { return Cantina::Api(api).eleviCauta(q); });
    const auto r = co_await std::move(request);
    // A newer search or a short query has taken over: the results and the progress bar now belong
    // to it and are left alone.
    if (!r)
        co_return;
    // A failed search shows nothing found.
    m_rezultate = r->ok() ? jr::objects(*r->value) : QList<boost::json::object>();
    m_searching = false;
    m_progress->hide();
    redraw();
}

void _ElevPicker::redraw()
{
    m_list->clear();
    for (const boost::json::object &e : m_rezultate) {
        QString sub = QStringLiteral("CNP ") + jr::text(e, "cnp", QStringLiteral("—"));
        const QString clasa = jr::text(e, "clasa").trimmed();
        if (!clasa.isEmpty())
            sub += QStringLiteral(" · ") + clasa;
        auto *it = new QListWidgetItem(Icons::icon(QStringLiteral("school"), AppTheme::tealBright, 24),
                                       Cantina::numeElev(e) + u'\n' + sub);
        m_list->addItem(it);
    }
    // The same page serves two cases, told apart by the query length: too little typed, or nothing
    // found.
    m_empty->setText(m_query.size() >= 2 ? QStringLiteral("Niciun elev găsit.") : QStringLiteral("Scrie cel puțin 2 caractere."));
    m_stack->setCurrentIndex(m_rezultate.isEmpty() ? 0 : 1);
}

void _ElevPicker::alege(int row)
{
    if (row < 0 || row >= m_rezultate.size())
        return;
    m_ales = m_rezultate.at(row);
    accept();
}

bool _ElevPicker::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_search && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !m_rezultate.isEmpty()) {
            // With no row selected currentRow is -1, so Enter takes the first result.
            alege(m_list->currentRow() >= 0 ? m_list->currentRow() : 0);
            return true;
        }
        // Down moves the focus into the list at its first row; from there the list's own
        // activation picks a student.
        if (key == Qt::Key_Down && !m_rezultate.isEmpty()) {
            m_list->setFocus();
            m_list->setCurrentRow(0);
            return true;
        }
    }
    return BottomSheet::eventFilter(o, e);
}
