#pragma once
// The school's register of matriculation: the students of the selected
// school year loaded on demand, narrowed to a class or a search, and
// printed as one PDF built from each student's catalogue history, fetched
// one student at a time. Pushed from the secretary's report hub.
#include "core/text/list_filter_texts.h"
#include "modules/foi_matricole/registru_matricol_pdf_service.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <boost/json.hpp>

class AppContext;
class MessageBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class RegistruEleviModel;

class RegistruMatricolScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int pragMare = 60;

    explicit RegistruMatricolScreen(AppContext &ctx, QWidget *parent = nullptr);

    bool loading() const { return m_loading; }
    bool loaded() const { return m_loaded; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    // A loaded student: the texts of the reply's fields the screen reads.
    struct Elev {
        QString nume, cnp, clasa, ciclu, cuxiii;
    };
    int totalElevi() const { return int(m_randuri.size()); }
    // The students passing the class and search filters, in loaded order.
    QList<Elev> _filtrate() const;
    // "toată școala", "filtrat" or the class.
    QString domeniu() const;

    QCoro::Task<void> _load();
    QCoro::Task<void> _genereaza();

private:
    void render();
    void snack(const QString &text, int level);
    QString clasa() const;
    // Positions in the loaded list of the students passing the filters.
    QList<int> pozitiiFiltrate() const;

    AppContext &m_ctx;
    // Per loaded student, worked out once per load: what the search reads
    // (the name, a space and the CNP, in lower case).
    QList<Elev> m_randuri;
    ListFilterTexts m_cautat;
    quint64 m_incarcari = 0; // loads started: only the latest one's students are taken
    bool m_loading = false;
    bool m_loaded = false;
    QString m_error;
    bool m_busy = false;

    MessageBar *m_bar;
    QPushButton *m_incarca;
    QComboBox *m_clase;
    QLineEdit *m_cautare;
    QPushButton *m_genereaza;
    QWidget *m_progres;
    QLabel *m_progresText;
    QStackedWidget *m_zona;
    QLabel *m_eroare;
    QLabel *m_domeniu;
    QListView *m_lista;
    RegistruEleviModel *m_model;
};
