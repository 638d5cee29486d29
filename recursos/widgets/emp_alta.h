#pragma once

#include "foundation/rango_salarial.h"
#include "recursos/widgets/edicion_empleado.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace cardo {

class CheckTabla;
class VelaDBEdit;
class VelaDBKeyCombo;
class VelaDBKeyLookup;
class VelaDBNumero;
class VelaFecha;
class VelaLookupDataSet;
class VelaNumero;
class VelaTextBox;

// "Alta de Empleado": the whole record of a new employee, captured on pages chosen in the list on
// the left (Page Up / Page Down step through them), over the row that the hire launcher appended.
// Leaving the identification page, and OK, run the duplicate check against the existing employees
// when it is due (global 168); OK then checks the RFC with the stamping service (global 342), the
// salary, the number, the confidentiality level, the Infonavit dates and the accounts, and saves.
// A save that the server refused keeps the form open on what was typed; a number that another
// employee took meanwhile proposes the next one.
class EmpAlta final : public EdicionEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 29;
    static constexpr int kAyuda = 10151;
    static constexpr int kGlobalValidaAlta = 168;
    static constexpr int kGlobalValidaRfc = 342;
    static constexpr int kGlobalNumeroAutomatico = 116;
    static constexpr int kGlobalSinMascaras = 212;
    static constexpr int kGlobalSeleccion = 179;
    // Page indexes of the fixed pages.
    enum Pagina {
        pIdentificacion,
        pPersonales,
        pDomicilio,
        pExperiencia,
        pContratacion,
        pArea,
        pSalario,
        pPercepciones,
        pGafete,
        pOtros
    };

    explicit EmpAlta(DmRecursos &dm, QWidget *parent = nullptr);
    ~EmpAlta() override;

    // The lookups the form connects on its show, by the field they serve (nullptr: none there).
    static std::vector<std::pair<QString, VelaLookupDataSet *>> lookups(DmRecursos &dm);

    QListWidget *listaPaginas() const { return m_lista; }
    QTabWidget *paginas() const { return m_paginas; }
    int paginaActiva() const;
    // Goes to page i (the duplicate check may keep it on the identification page).
    void irAPagina(int i);
    QComboBox *sexo() const { return m_sexo; }
    QListWidget *disponibles() const { return m_disponibles; }
    QListWidget *escogidas() const { return m_escogidas; }
    QGroupBox *grupoVacaciones() const { return m_vacaciones; }
    bool revisaID() const { return m_revisaID; }
    VelaNumero *anios() const { return m_anios; }
    VelaNumero *meses() const { return m_meses; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;
    void conectaDatos() override;
    bool keyDown(int key, Qt::KeyboardModifiers modifiers) override;
    bool antesDeGrabar() override;
    void calculaTextos(const Field *campo) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *nuevaPagina(const char *caption);
    void terminaPagina(QWidget *pagina);
    QWidget *primerControl(int pagina) const;
    void paso(int delta);
    // The page list's items keep their size (see the definition).
    void fijaTamanosLista();
    // The duplicate check when due; false keeps the hire on the identification page.
    bool revisaDuplicados();
    bool revisaRfc();
    bool rechaza(int pagina, const char *campo, const QString &mensaje);
    void muestraSexo();
    void sexoCambio(int indice);
    void llenaDisponibles();
    void percepcionesDelPuesto();
    void aplicaTabulador();
    void salidaClasificacion();
    void clicAutoSal();
    void salidaRango();
    void habilitaSalario();
    void habilitaInfonavit();
    void salidaResidencia(bool meses);
    void mueveEscogida(QListWidget *de, QListWidget *a);
    void mueveRenglon(int delta);
    QString textoCampo(const char *campo) const;
    Field *campo(const char *nombre) const;
    // The form's control of that name, as findChild finds it; kept once found, as the controls
    // live as long as the form.
    template <class T = QWidget> T *nombrado(const QString &nombre) const;
    // A name edit the focus leaves writes its field now: the RFC and CURP computed from the names
    // are offered while the user is still on the page.
    void escribeNombre(VelaDBEdit &edit);
    // While the form is shown, a change of the names, birth data or sex that computes the RFC and
    // CURP again keeps the ones the user typed (m_propios); the fields' own rules run first.
    void sigueIdentificadores(bool seguir);
    void conservaPropios();

    QListWidget *m_lista;
    QTabWidget *m_paginas;
    QComboBox *m_sexo;
    QLabel *m_sexoLbl;
    QLabel *m_rfcLbl;
    QLabel *m_segSocLbl;
    VelaDBEdit *m_curp;
    QLabel *m_curpLbl;
    QPushButton *m_candidato;
    VelaTextBox *m_edad;
    VelaTextBox *m_antiguedad;
    VelaNumero *m_anios;
    VelaNumero *m_meses;
    QLineEdit *m_padre;
    QLineEdit *m_madre;
    QPushButton *m_calendario;
    QListWidget *m_disponibles;
    QListWidget *m_escogidas;
    std::vector<QPushButton *> m_botonesLista;
    QGroupBox *m_infonavit;
    QGroupBox *m_fonacot;
    QGroupBox *m_empleo;
    QGroupBox *m_asistencia;
    QGroupBox *m_vacaciones;
    VelaFecha *m_cierreVacaciones;
    QWidget *m_nivel0;
    QLabel *m_nivel0Lbl;
    std::vector<OtrasPer> m_otrasPer;
    bool m_cambiosPuesto = true;
    bool m_validaAlta = false;
    bool m_revisaID = true;
    bool m_mostrandoSexo = false;
    bool m_navegando = false;
    QString m_clasifi;
    // The trimmed identifiers of the last duplicate check that passed.
    QHash<QString, QString> m_revisados;
    // The RFC and CURP as the user typed them in this hire.
    QHash<QString, QString> m_propios;
    // The change rules of the fields the identifiers follow, as they were before the form showed.
    std::vector<std::pair<QByteArray, std::function<void(Field &)>>> m_cambiosFuentes;
    QSet<const Field *> m_fuentes;
    qint64 m_rangoSal = 0;
    Currency m_salClasifi;
    double m_aniosActual = 0;
    double m_mesesActual = 0;
    mutable QHash<QString, QPointer<QWidget>> m_controles;
};

// Opens the hire form on the appended row.
void abreEmpAlta(DmRecursos &dm);

// Frees the kept hire form and additional-data dialog, which build their pages from the
// company's additional fields: their next use builds them over the fields as they are now.
void liberaFormasCamposAdicionales();

} // namespace cardo
