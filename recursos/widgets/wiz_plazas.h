#pragma once

#include "process/widgets/cx_base_wizard.h"

#include <array>
#include <functional>

class QCheckBox;
class QLabel;

namespace cardo {

class DmRecursos;
class VelaDbGrid;
class VelaEdit;
class VelaFecha;
class VelaKeyCombo;
class VelaKeyLookup;
class VelaNumero;

// What the new-positions wizard needs from the session.
struct ServiciosWizPlazas final
{
    // The employee search restricted by the filter; true on OK with the chosen number.
    std::function<bool(const QString &filtro, int &numero)> buscaEmpleado;
    // The payroll types the user may see, as "key=text" lines.
    std::function<QStringList()> tiposNomina;
};

// "Registro de Plazas": creates one or several positions of one job under a parent position, with
// their hiring, level, salary and general data, numbered on from the job's highest order; a holder
// may be placed in each before they are stored. The positions go to the server in one save; a
// refused save leaves nothing behind. The parent chosen comes back in reportaA.
class WizPlazas final : public CxBaseWizard
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 50056;
    static constexpr int kNiveles = 9;
    enum Pagina { Parametros = 0, Contratacion, Area, Salario, Generales, Titulares };

    WizPlazas(DmRecursos &dm, ServiciosWizPlazas servicios, QWidget *parent = nullptr);

    int reportaA() const { return m_reportaA; }
    void setReportaA(int folio) { m_reportaA = folio; }
    VelaDbGrid *gridEmpleados() const { return m_grid; }

    // The list of new positions from the first page's job, description and number.
    void generaListaPlazas();
    void asignaTitular();
    void eliminaTitular();
    // "Omitir Configuración": straight to the holders after the first page's checks.
    void omiteConfiguracion();

protected:
    void showEvent(QShowEvent *event) override;
    void cargaParametros() override;
    bool ejecutarWizard() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void construyeParametros();
    void construyeContratacion();
    void construyeArea();
    void construyeSalario();
    void construyeGenerales();
    void construyeTitulares();
    void antesDeMover(int &pagina, bool &puede);
    bool validaParametros();
    void puestoValido();
    void venceClick();
    bool usaPlazas() const;
    VelaLookupDataSet *tabla(const char *nombre) const;
    void creaPlazas();
    // "&Eliminar Titular" only while the current row has a holder.
    void habilitaEliminar();

    DmRecursos &m_dm;
    ServiciosWizPlazas m_servicios;
    int m_reportaA = 0;
    bool m_finalizar = false;
    VelaKeyLookup *m_puesto;
    VelaEdit *m_codigo;
    VelaEdit *m_nombre;
    VelaKeyLookup *m_reporta;
    VelaKeyCombo *m_tirep;
    VelaNumero *m_numero;
    VelaKeyCombo *m_tipo;
    VelaFecha *m_inicio;
    QCheckBox *m_vence;
    VelaFecha *m_fin;
    VelaKeyCombo *m_nomina;
    VelaKeyLookup *m_clasifi;
    VelaKeyLookup *m_turno;
    VelaKeyLookup *m_patron;
    VelaKeyLookup *m_contrat;
    VelaKeyLookup *m_area;
    VelaKeyLookup *m_nivel0;
    QLabel *m_nivel0Lbl;
    QCheckBox *m_checa;
    std::array<VelaKeyLookup *, kNiveles> m_niveles{};
    std::array<QLabel *, kNiveles> m_nivelesLbl{};
    QCheckBox *m_autoSal;
    VelaNumero *m_salario;
    QLabel *m_salarioLbl;
    VelaNumero *m_perVar;
    VelaKeyLookup *m_tablaSS;
    VelaKeyCombo *m_zona;
    VelaEdit *m_ingles;
    VelaNumero *m_numeroGeneral;
    VelaEdit *m_texto;
    VelaEdit *m_subCuenta;
    VelaDbGrid *m_grid;
    QWidget *m_eliminar;
};

} // namespace cardo
