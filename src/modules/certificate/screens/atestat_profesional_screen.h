#pragma once
// The secretariat's register of professional certificates ("atestat") for
// the selected school year: the students added from the school's own base
// for a session, the year's common data written into every certificate,
// each certificate's printed fields (all or only the gaps), deletion, and
// the way to the overprint print screen.
#include "ui/overprint/register_list_screen.h"

#include <QDialog>
#include <memory>

class DebounceTimer;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class AtestatProfesionalScreen;

// The add-student dialog: a search of the school's base (350 ms after the
// last keystroke, at once on Enter) whose results are added one by one to
// the session it was opened for. Only the newest search's answer is used.
class AtestatAdaugaDialog : public QDialog {
    Q_OBJECT
public:
    AtestatAdaugaDialog(AtestatProfesionalScreen *screen, QString sesiune);
    ~AtestatAdaugaDialog() override;

    const QString &sesiune() const { return m_sesiune; }
    const QList<json::object> &results() const { return m_results; }
    bool searching() const { return m_searching; }
    int added() const { return m_added; }
    QLineEdit *searchBox() const { return m_search; }

    void cautaDebounced();
    QCoro::Task<void> cauta();
    QCoro::Task<void> adauga(json::object elev);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    AtestatProfesionalScreen *m_screen;
    QString m_sesiune;
    QList<json::object> m_results;
    bool m_searching = false;
    int m_added = 0;
    RequestGeneration m_searches;
    std::unique_ptr<DebounceTimer> m_timer;
    QLineEdit *m_search = nullptr;
    QWidget *m_spinner = nullptr;
    QLabel *m_hint = nullptr;
    QVBoxLayout *m_list = nullptr;
};

class AtestatProfesionalScreen : public RegisterListScreen {
    Q_OBJECT
public:
    explicit AtestatProfesionalScreen(AppContext &ctx, QWidget *parent = nullptr);

    bool upperCase() const { return m_upper; }
    // The indices of the rows the search text lets through, in order.
    QList<int> _filtrate() const override;

    static QString subtitlu(const json::object &row);
    // The third button of the common data.
    static QString applyLabel(const std::optional<QString> &filter);
    // The common data's keys and labels when the server lists none.
    static const QList<QPair<QString, QString>> &campuriImplicite();

    // Opens the add dialog (it does not block); null when a check stopped it.
    AtestatAdaugaDialog *_adaugaElev();
    QCoro::Task<void> _editTemplate();
    QCoro::Task<void> _editCampuri(int row, bool doarGoluri);
    QCoro::Task<void> _sterge(int row);
    void deschidePrint(int row);

protected:
    QCoro::Task<json::object> listRequest(ApiService &api, qint64 an, const std::optional<QString> &session) override;
    QWidget *card(int row) override;

private:
    friend class AtestatAdaugaDialog;

    bool m_upper = false;
    QPushButton *m_majuscule = nullptr;
};
