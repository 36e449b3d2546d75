#pragma once
// The dialog that creates a new matriculation sheet or certificate of
// studies for one student and one level: the student comes from the online
// catalogue (the whole sheet is built from the raw history), from the
// school's own base (personal data and the register entry) or from a CNP
// typed by hand; the register number and date are optional. It answers true
// when a document was created, so the sheet list reloads.
#include "core/loading_family.h"
#include "modules/foi_matricole/foaie_matricola.h"

#include <QCoroTask>
#include <QDialog>
#include <memory>
#include <optional>

class AppContext;
class CautareEleviNotifier;
class DateField;
class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QToolButton;
class Spinner;

class AdaugaDocumentDialog : public QDialog {
    Q_OBJECT
public:
    // `nivel`: the level of the list's current tab (none: the user picks one).
    explicit AdaugaDocumentDialog(AppContext &ctx, std::optional<NivelFM> nivel, QWidget *parent = nullptr);
    ~AdaugaDocumentDialog() override;

    // Shows the dialog modally; true when a document was created.
    static bool deschide(AppContext &ctx, QWidget *parent, std::optional<NivelFM> nivel);

    std::optional<NivelFM> nivel() const { return m_nivel; }
    SursaElev sursa() const { return m_sursa; }
    bool salvare() const { return m_salvare; }
    QString eroare() const { return m_eroare.value_or(QString()); }
    // The main document exists on the server (a later step may have failed).
    bool documentCreat() const { return m_principalCreat; }

    bool _potSalva() const;
    qint64 _cnpFinal() const;
    bool _trebuieAvertizare() const;
    QString _mesajIstoricPartial() const;
    QCoro::Task<void> _salveaza();

private:
    void buildUi();
    QWidget *buildSursa();
    QWidget *buildSectiuneCatalog();
    QWidget *buildSectiuneBaza();
    QWidget *buildSectiuneManual();
    QWidget *buildTip();
    QWidget *buildNivel();
    QWidget *buildAvertizare();
    QWidget *buildRegistru();
    void setSursa(SursaElev s);
    void setNivel(std::optional<NivelFM> n);
    void onCautareText(const QString &text);
    void onCautareBazaText(const QString &text);
    void stergeCautare();
    void stergeCautareBaza();
    void alegeHit(int row);
    void alegeElevBaza(int row);
    void afiseazaCautare();
    void _buildRezultateBazaProprie();
    void refresh();
    void fitToScreen();

    // State
    AppContext &m_ctx;
    std::optional<ElevSearchResult> m_elevSelectat;
    std::optional<BazaProprieElev> m_elevBazaSelectat;
    std::optional<NivelFM> m_nivel;
    QString m_tipDocument = QStringLiteral("FOAIE MATRICOLĂ");
    bool m_salvare = false;
    std::optional<QString> m_eroare;
    SursaElev m_sursa = SursaElev::velatro;
    bool m_creeazaPrimar = true;
    // The main document of the current choice was stored by an earlier
    // attempt whose later step failed: a new attempt sends only what is missing.
    bool m_principalCreat = false;
    // Some document was stored while the dialog was open.
    bool m_creatCeva = false;

    std::shared_ptr<CautareEleviNotifier> m_cautare;
    std::shared_ptr<LoadingValue<QList<BazaProprieElev>>> m_baza;
    QList<ElevSearchResult> m_hituri;
    QList<BazaProprieElev> m_eleviBaza;

    // Widgets
    // Chips by their enumerator's value.
    QList<QPushButton *> m_sursaChips;
    QLabel *m_sursaAjutor = nullptr;
    QWidget *m_sectCatalog = nullptr;
    QWidget *m_sectBaza = nullptr;
    QWidget *m_sectManual = nullptr;
    QLineEdit *m_cautareCtrl = nullptr;
    QToolButton *m_cautareSterge = nullptr;
    QStackedWidget *m_rezultate = nullptr;
    QLabel *m_rezultateText = nullptr;
    QListView *m_rezultateLista = nullptr;
    QStandardItemModel *m_rezultateModel = nullptr;
    QLineEdit *m_cautareBazaCtrl = nullptr;
    QToolButton *m_cautareBazaSterge = nullptr;
    QStackedWidget *m_rezultateBaza = nullptr;
    QLabel *m_rezultateBazaText = nullptr;
    QListView *m_rezultateBazaLista = nullptr;
    QStandardItemModel *m_rezultateBazaModel = nullptr;
    QLineEdit *m_cnpManualCtrl = nullptr;
    QLabel *m_cnpValid = nullptr;
    QLabel *m_cnpValidIcon = nullptr;
    QWidget *m_cnpValidRand = nullptr;
    QList<QPushButton *> m_tipChips;
    QList<QPushButton *> m_nivelChips;
    QLabel *m_nivelDetectat = nullptr;
    QFrame *m_avertizare = nullptr;
    QWidget *m_partialRand = nullptr;
    QLabel *m_partialText = nullptr;
    QWidget *m_faraPrimar = nullptr;
    QCheckBox *m_creeazaPrimarBox = nullptr;
    QLineEdit *m_nrRegistruCtrl = nullptr;
    DateField *m_dataRegistru = nullptr;
    QLabel *m_eroareLabel = nullptr;
    QPushButton *m_renunta = nullptr;
    QPushButton *m_salveaza = nullptr;
    Spinner *m_salveazaSpinner = nullptr;
};
