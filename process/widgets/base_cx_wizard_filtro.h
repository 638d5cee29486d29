#pragma once

#include "foundation/enumeraciones.h"
#include "process/widgets/cx_base_wizard.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace cardo {

class DmCliente;
class VelaKeyLookup;
class VelaLookupDataSet;

// The base of the wizards of processes that work on a set of employees. Its page narrows the
// employees: all, a range of numbers or a list of numbers, a stored condition and a free filter
// formula. The three filters go to the server as texts ("RangoLista", "Condicion", "Filtro"),
// with "@TABLA" standing for the server's table; the number edits take only digits (and the
// list commas and blanks), so the range and list texts hold employee numbers only.
//
// Wizards that verify show the button "Verificar Lista de Empleados": it asks the server for
// the employees the filters keep (cargaListaVerificacion, the wizard's starter), shows them in
// a grid (verificar) and, once the user accepted a list, the wizard sends that list instead of
// the filters.
class BaseCxWizardFiltro : public CxBaseWizard
{
    Q_OBJECT
public:
    explicit BaseCxWizardFiltro(QWidget *parent = nullptr);

    // The session (active employee and values, the employee search) and the stored conditions;
    // neither is owned.
    void setCliente(DmCliente *cliente) { m_cliente = cliente; }
    void setCondiciones(VelaLookupDataSet *condiciones);

    TipoRangoActivo tipoRango() const { return m_tipoRango; }
    void habilitaRango(TipoRangoActivo tipo);
    // Whether the list held counts as verified.
    bool verificacion() const { return m_verificacion; }
    const QString &empleadoCodigo() const { return m_empleadoCodigo; }
    // The key expression inside the range and list filters ("@TABLA.CB_CODIGO" unless set).
    void setEmpleadoCodigo(const QString &codigo) { m_empleadoCodigo = codigo; }

    // The three filter texts.
    QString filtroRangoLista() const;
    QString filtroCondicion() const;
    QString filtroFormula() const;

    // The verify button.
    void seleccionarClick();
    // Whether the filters differ from those of the last verification while a verified list is
    // held: the run sends that list all the same, and the summary says so.
    bool filtrosCambiados() const;
    // The summary's note on the verified list that will be sent; empty without one.
    QString avisoListaVerificada() const;
    QLabel *avisoLista() const { return m_avisoLista; }

    QWidget *paginaFiltros() const { return m_filtros; }
    QRadioButton *rbTodos() const { return m_rbTodos; }
    QRadioButton *rbRango() const { return m_rbRango; }
    QRadioButton *rbLista() const { return m_rbLista; }
    QLineEdit *eInicial() const { return m_eInicial; }
    QLineEdit *eFinal() const { return m_eFinal; }
    QLineEdit *eLista() const { return m_eLista; }
    QPushButton *bInicial() const { return m_bInicial; }
    QPushButton *bFinal() const { return m_bFinal; }
    QPushButton *bLista() const { return m_bLista; }
    VelaKeyLookup *eCondicion() const { return m_eCondicion; }
    QPlainTextEdit *sFiltro() const { return m_sFiltro; }
    QPushButton *bAjusteIsr() const { return m_bAjusteIsr; }
    QPushButton *seleccionar() const { return m_seleccionar; }

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    // Shows the list held in the wizard's grid; true when it counts as verified.
    virtual bool verificar() = 0;
    // Fills the list through the wizard's starter, with the parameters just loaded.
    virtual void cargaListaVerificacion() = 0;
    // The rows of the verified list that the run would send; -1 when the wizard cannot tell.
    virtual int renglonesVerificados() const { return -1; }
    void alMostrarResumen() override;
    // Takes the filter page out of the page sequence, for wizards that do not filter employees.
    void quitaPaginaFiltros();
    // Drops the list held: the next verification fetches a new one without asking.
    void olvidaVerificacion()
    {
        m_verificacion = false;
        m_filtrosVerificados.clear();
    }

private:
    void buscaEmpleadoEn(QLineEdit *edit, bool agrega);
    void abreFormula();
    QStringList filtrosActuales() const;

    DmCliente *m_cliente = nullptr;
    VelaLookupDataSet *m_condiciones = nullptr;
    TipoRangoActivo m_tipoRango = TipoRangoActivo::raTodos;
    QString m_empleadoCodigo;
    QString m_empleadoFiltro;
    bool m_verificacion = false;
    QStringList m_filtrosVerificados;
    QLabel *m_avisoLista = nullptr;

    QWidget *m_filtros;
    QGroupBox *m_gbRango;
    QRadioButton *m_rbTodos;
    QRadioButton *m_rbRango;
    QRadioButton *m_rbLista;
    QLabel *m_lbInicial;
    QLineEdit *m_eInicial;
    QPushButton *m_bInicial;
    QLabel *m_lbFinal;
    QLineEdit *m_eFinal;
    QPushButton *m_bFinal;
    QLineEdit *m_eLista;
    QPushButton *m_bLista;
    VelaKeyLookup *m_eCondicion;
    QPlainTextEdit *m_sFiltro;
    QPushButton *m_bAjusteIsr;
    QPushButton *m_seleccionar;
};

} // namespace cardo
