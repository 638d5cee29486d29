#pragma once

#include "foundation/date_time.h"
#include "process/widgets/base_grid_select.h"
#include "process/widgets/base_grid_show.h"
#include "process/widgets/cx_base_wizard.h"
#include "process/widgets/wiz_nom_base.h"

#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cardo {

class VelaFecha;
class VelaKeyCombo;
class VelaKeyLookup;
class VelaLookupDataSet;
class VelaNumero;

// What the attendance wizards of authorizations, holidays and classifications reach besides the
// process module. Unset members answer nothing (false, empty) and the gates let everything pass.
struct ContextoWizardsAutorizacion
{
    ContextoWizardNomina proceso;
    // The catalogs' schedules and the authorization motives (not owned).
    VelaLookupDataSet *horarios = nullptr;
    VelaLookupDataSet *motivos = nullptr;
    // The users, for the pre-payroll list's names (not owned).
    VelaLookupDataSet *usuarios = nullptr;
    std::function<DateTime()> fechaAsistencia;
    // The session's card-change gate over a range for every employee; a refusal has shown its
    // message.
    std::function<bool(DateTime inicial, DateTime final)> puedeCambiarTarjetaDlg;
    // Whether the user may change the cards of earlier periods, and approve authorizations.
    std::function<bool()> puedeCambiarTarjeta;
    std::function<bool()> aprobarAutorizaciones;
    // The motive rule of a kind (0-7): true, with its message, when the hours need a motive and
    // it is empty.
    std::function<bool(int indice, double horas, const QString &motivo, QString &mensaje)> faltaMotivo;
    std::function<bool(int derecho, int bit)> tieneDerecho;
    std::function<bool(int global)> globalBooleano;
    // The organisation levels in use and their names.
    std::function<int()> numNiveles;
    std::function<QString(int nivel)> nombreNivel;
    // The logged user's name.
    std::function<QString()> nombreUsuario;
    // The default import file's folder.
    QString carpetaArchivo;
};

// "Autorización de Extras y Permisos Globales" (process 13): for a range of dates and a group of
// employees, changes the cards' schedule and kind of day, registers authorizations of the eight
// kinds and cancels temporary schedules and authorizations of chosen kinds.
class WizAsistAutorizarHoras final : public WizNomBasico
{
    Q_OBJECT
public:
    explicit WizAsistAutorizarHoras(const ContextoWizardsAutorizacion &contexto, QWidget *parent = nullptr);

    // One authorization kind's row: its check box, hours and motive, in the kinds' list order
    // (0 with pay, 1 without pay, 2 overtime, 3 rest day worked, 4 and 5 at entry, 6 and 7
    // prepaid).
    struct Autorizacion
    {
        QCheckBox *check;
        VelaNumero *horas;
        VelaKeyLookup *motivo;
        int indice;
    };

    VelaFecha *fechaInicial() const { return m_fechaInicial; }
    VelaFecha *fechaFinal() const { return m_fechaFinal; }
    QCheckBox *lHorario() const { return m_lHorario; }
    VelaKeyLookup *horario() const { return m_horario; }
    QCheckBox *lTipoDia() const { return m_lTipoDia; }
    VelaKeyCombo *tipoDia() const { return m_tipoDia; }
    // By the kinds' list index.
    const Autorizacion &autorizacion(int indice) const;
    QRadioButton *anterior(int indice) const { return m_anterior.at(std::size_t(indice)); }
    QCheckBox *lTemporales() const { return m_lTemporales; }
    // 0 overtime, 1 rest days, 2 with pay, 3 without pay, 4 prepaid.
    QCheckBox *cancelar(int indice) const { return m_cancelar.at(std::size_t(indice)); }
    // -1 with no choice, else the chosen index.
    int existeAnterior() const;

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    void habilitaControles();

    ContextoWizardsAutorizacion m_contexto;
    VelaFecha *m_fechaInicial;
    VelaFecha *m_fechaFinal;
    QCheckBox *m_lHorario;
    VelaKeyLookup *m_horario;
    QCheckBox *m_lTipoDia;
    VelaKeyCombo *m_tipoDia;
    std::vector<Autorizacion> m_autorizaciones; // in the order of the page
    std::vector<QRadioButton *> m_anterior;
    QCheckBox *m_lTemporales;
    std::vector<QCheckBox *> m_cancelar;
};

// The three holiday exception wizards: exchange (108), cancel (109) and register (165). Each has
// its dates, the option of the worked holiday's schedule and the employee filter.
class WizAsistFestivo final : public WizNomBasico
{
    Q_OBJECT
public:
    enum class Tipo { Intercambio, Cancelar, Registrar };

    WizAsistFestivo(Tipo tipo, const ContextoWizardsAutorizacion &contexto, QWidget *parent = nullptr);

    Tipo tipo() const { return m_tipo; }
    // Exchange: original and new; cancel: initial and final; register: the card date (second null).
    VelaFecha *primeraFecha() const { return m_primera; }
    VelaFecha *segundaFecha() const { return m_segunda; }
    QCheckBox *festivoTrabajado() const { return m_festivoTrabajado; }

protected:
    void showEvent(QShowEvent *event) override;
    void wizardBeforeMove(int &iNewPage, bool &canMove) override;
    void cargaParametros() override;

private:
    Tipo m_tipo;
    ContextoWizardsAutorizacion m_contexto;
    VelaFecha *m_primera;
    VelaFecha *m_segunda = nullptr;
    QCheckBox *m_festivoTrabajado;
};

// The verification list of the pre-payroll authorization: each employee's totals and who
// authorized them.
class AsisAutorizacionPreNominaGridSelect final : public BaseGridSelect
{
    Q_OBJECT
public:
    AsisAutorizacionPreNominaGridSelect(VelaLookupDataSet *usuarios, QString usuarioActual,
                                        QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    VelaLookupDataSet *m_usuarios;
    QString m_usuarioActual;
};

// "Autorización Prenómina" (process 164): authorizes the active period's pre-payroll of a group of
// employees, or withdraws that authorization.
class WizAsistAutorizacionPrenomina final : public WizNomBase
{
    Q_OBJECT
public:
    explicit WizAsistAutorizacionPrenomina(const ContextoWizardsAutorizacion &contexto,
                                           QWidget *parent = nullptr);

    QRadioButton *chkAutorizar() const { return m_autorizar; }
    QRadioButton *chkDesautorizar() const { return m_desautorizar; }
    // 0 authorize, 1 withdraw.
    int autorizacion() const { return m_autorizacion; }

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    void alMostrarResumen() override;
    bool verificar() override;

private:
    ContextoWizardsAutorizacion m_contexto;
    QRadioButton *m_autorizar;
    QRadioButton *m_desautorizar;
    int m_autorizacion = 0;
};

// The lines of the import file that the server refused, read-only.
class AsiImportacionClasificacionesGridShow final : public BaseGridShow
{
    Q_OBJECT
public:
    AsiImportacionClasificacionesGridShow(int numNiveles, std::function<QString(int)> nombreNivel,
                                          QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_numNiveles;
    std::function<QString(int)> m_nombreNivel;
};

// The classifications to import, from which rows can be taken out.
class ImportarClasificacionesTemporalesGridSelect final : public BaseGridSelect
{
    Q_OBJECT
public:
    ImportarClasificacionesTemporalesGridSelect(int numNiveles, std::function<QString(int)> nombreNivel,
                                                QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    int m_numNiveles;
    std::function<QString(int)> m_nombreNivel;
};

// "Importación de Clasificaciones Temporales" (process 170): the server parses the file's lines,
// the lines in error are shown first, then the list to import, which the run sends.
class WizAsistImportacionClasificaciones final : public CxBaseWizard
{
    Q_OBJECT
public:
    explicit WizAsistImportacionClasificaciones(const ContextoWizardsAutorizacion &contexto,
                                                QWidget *parent = nullptr);

    QLineEdit *archivo() const { return m_archivo; }
    QPushButton *archivoSeek() const { return m_archivoSeek; }
    VelaKeyCombo *formato() const { return m_formato; }
    VelaKeyCombo *formatoFecha() const { return m_formatoFecha; }
    QLineEdit *observaciones() const { return m_observaciones; }
    QWidget *panelAnimacion() const { return m_panelAnimacion; }
    // The file last verified and confirmed; empty otherwise.
    const QString &archivoVerificado() const { return m_archivoVerif; }
    bool verificacion() const { return m_verificacion; }

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;

private:
    void beforeMove(int &iNewPage, bool &canMove);
    bool verificaArchivo();

    ContextoWizardsAutorizacion m_contexto;
    QLineEdit *m_archivo;
    QPushButton *m_archivoSeek;
    VelaKeyCombo *m_formato;
    VelaKeyCombo *m_formatoFecha;
    QLineEdit *m_observaciones;
    QWidget *m_panelAnimacion;
    bool m_verificaAscii = false;
    bool m_verificacion = false;
    QString m_archivoVerif;
};

// The processes of these wizards and the wizard of one of them; true when it ran.
const std::vector<int> &procesosWizardsAutorizacion();
bool muestraWizardAutorizacion(int proceso, const ContextoWizardsAutorizacion &contexto);

} // namespace cardo
