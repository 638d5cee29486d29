#pragma once

#include "foundation/date_time.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_lookup_data_set.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace cardo {

class APIClienteTablas;

// What the lookup-tables module needs from the session and the shell: the company record sent
// with every call, the session's default date, the global settings, the org-level names and the
// access rights. The shell fills it when a company opens; the tests give their own.
struct ContextoTablas final
{
    std::function<OleVariant()> empresa;
    std::function<DateTime()> fechaDefault;
    std::function<DateTime()> hoy;
    // The text of a global setting (empty when not set).
    std::function<QString(int global)> global;
    std::function<QString(int nivel)> nombreNivel;
    std::function<bool(int indice, int bit)> tieneDerecho;
    // Offers the SUA data review (process 41) after a minimum-wage change.
    std::function<void()> muestraRevisarSua;
    // The confidentiality levels of the company, one "code=description" line each.
    std::function<QStringList()> valoresConfidencialidad;
    // The level chooser: from the row's levels (codes joined with ","), the catalogue lines and
    // the session's confidentiality, the levels chosen (the row's levels when cancelled).
    std::function<QString(const QString &actuales, const QStringList &valores, bool catalogo,
                          const QString &confidencialidad)>
        seleccionaConfidencialidad;
    // The session's confidentiality: the open company's levels, a comma list (empty: none).
    std::function<QString()> confidencialidad;
    // Names the additional lookup tables after the additional fields that use them; it is given
    // the table of an entity number (nullptr when the entity has none).
    std::function<void(const std::function<VelaLookupDataSet *(int tipoEntidad)> &tablaAdicional)>
        setLookupNamesAdicionales;
};

// The company's lookup tables: about sixty code tables and a handful of dated or structured ones
// (exchange rates, minimum wages, IMSS quota rates, risk grades, numeric tables, UMA), each a
// data set whose tag is its table number on the wire. Every fetch is GetTabla of the tables
// module, every post and delete is saved at once with GrabaTabla, and a refused row comes back
// through reconciliation. The edit dialog of a table is opened through abreEdicion, which the
// widgets layer installs.
class DmTablas final
{
public:
    static constexpr int kGlobalEstadoEmpresa = 5;
    static constexpr int kGlobalNivelSupervisores = 120;
    static constexpr int kGlobalEnrolamientoSupervisores = 288;
    static constexpr int kGlobalNivelCosteo = 294;

    explicit DmTablas(ContextoTablas contexto);
    ~DmTablas();
    DmTablas(const DmTablas &) = delete;
    DmTablas &operator=(const DmTablas &) = delete;

    const ContextoTablas &contexto() const { return m_contexto; }
    // Opens the edit dialog of a table number (installed by the widgets; nothing without one).
    std::function<void(int tabla)> abreEdicion;

    // A data set by its name ("cdsEstadoCivil"); nullptr when there is none.
    VelaClientDataSet *dataSet(const QString &nombre) const;
    // The data set by name as a lookup data set; nullptr for plain tables. "cdsSupervisores" is
    // the supervisors' level (cdsSupervisores()).
    VelaLookupDataSet *lookup(const QString &nombre) const;
    // Every data set, in declaration order.
    const std::vector<VelaClientDataSet *> &dataSets() const { return m_orden; }
    // The table number of one of the module's data sets (0 for another).
    int numeroTabla(const VelaClientDataSet &ds) const;
    // The rights index of a table number (0: none).
    static int derechoTabla(int tabla);

    bool lookupMotivoTool() const { return m_lookupMotivoTool; }
    void setLookupMotivoTool(bool on) { m_lookupMotivoTool = on; }

    // The extra table of an entity number: 19..22 give Extra1..Extra4, 223..232 Extra5..Extra14.
    VelaLookupDataSet *getEntidadAdicional(int tipoEntidad) const;
    VelaLookupDataSet *getEntidadAdicionalConnect(int tipoEntidad) const;
    // Org levels 1..9 named after the configured level names, then the additional tables after
    // the additional fields.
    void setLookupNames();
    QString getEstadoCURP(const QString &estado);
    QString getCodigoEstudio(int estudios);
    int getConcepto(const QString &tipo, bool presta, bool deduccion);
    // The org-level data set of cost transfers (global 294 = 1..9); none otherwise, or the error
    // "El Nivel de Organigrama para Costeo no ha sido definido." when asked to raise.
    VelaLookupDataSet *getDataSetTransferencia(bool levantaException) const;
    bool hayDataSetTransferencia(QString &mensaje) const;
    // The kardex movement types of another company (empresa: its company record), read anew into
    // a data set of their own; cdsMovKardex keeps the open company's types.
    VelaLookupDataSet &cdsMovKardexCambiaEmpresa(const OleVariant &empresa);
    VelaLookupDataSet &cdsMovKardexOtraEmpresa() { return m_movKardexOtraEmpresa; }
    // The supervisors' org level (global 120 = 1..9); none otherwise.
    VelaLookupDataSet *cdsSupervisores() const;
    static void validaMemoField(ClientDataSet &dataSet, const QString &campo);
    // The follow-up of a saved minimum-wage change: offers the SUA data review.
    void mensajeErrorValidacionSalario();
    bool cambioSalarioMinimo() const { return m_cambioSalarioMinimo; }
    // Entity 84 marks the supervisors' level as changed.
    void notifyDataChange(const std::vector<int> &entidades);

    // Numeric tables: the quota of valor at fecha in table numerica (0 when unknown).
    double getNumericaCuota(int numerica, DateTime fecha, double valor);
    // The periods of the table being edited, newest first, "dd/mm/yyyy=short date".
    QStringList cargaListaTArt80();
    // Fetches the current list row's table into the working sets.
    void cargaNumerica(int codigo);

    // Supervisors (rows of the level of global 120). The row of a person: its code is the
    // person's initials and a number; nothing changes when the person already has one.
    bool lAgregarSuper() const { return m_agregarSuper; }
    void setLAgregarSuper(bool on) { m_agregarSuper = on; }
    void agregarSupervisor(const QString &nombre, const QString &paterno, const QString &materno);
    // Inserts every selected new row of the enrolment set that the table lacks.
    void agregarSupervisor();
    // The enrolment set, made anew empty: Codigo, Supervisor, Equipo, Enabled, Activo, Temp.
    void enrolamientoSupervisor();
    VelaLookupDataSet &cdsAsignaEnrolamientoSupervisor() { return m_asigna; }
    void cargaSuperNiveles(int usuario);
    bool verificarNiveles();
    void grabaNivelUsuarioSuper(int usuario, bool limpiarUsuarios);
    // The codes assigned to the user before the edit, joined with ",", for the audit log.
    const QString &usrSprAntes() const { return m_usrSprAntes; }

    // The savings and loan priorities: fetches cdsPrioridAhorroPresta (highest first).
    void cargaPrioridades();
    // Writes the order of the list: the last item gets priority 1, the first the number of
    // items. Each item is "(class) code = description"; true when the server refused nothing.
    bool grabaPrioridad(const QStringList &lista);

    // The savings and loan types added at hiring, "code=description".
    QStringList llenarListaAhorros();
    QStringList llenarListaPrestamos();

private:
    APIClienteTablas &servidorTablas() const;
    void creaDataSets();
    void instalaEstandar(VelaClientDataSet &ds, const struct DescriptorTabla &t);
    void instalaReglas();
    void instalaNumericas();
    void grabaTabla(VelaClientDataSet &ds, int numero);
    ReconcileAction reconcileError(VelaClientDataSet &ds, ClientDataSet &row, UpdateKind kind,
                                   const ReconcileError &error);
    QStringList llenaListaAlta(const QString &nombre);
    void enviaNumerica();

    ContextoTablas m_contexto;
    std::map<QString, std::unique_ptr<VelaClientDataSet>> m_dataSets;
    std::vector<VelaClientDataSet *> m_orden;
    std::map<const VelaClientDataSet *, int> m_numeros;
    bool m_lookupMotivoTool = false;
    bool m_cambioSalarioMinimo = false;
    bool m_agregarSuper = false;
    QString m_usrSprAntes;
    VelaLookupDataSet m_asigna;
    VelaLookupDataSet m_nivelTemp;
    VelaLookupDataSet m_movKardexOtraEmpresa;
};

} // namespace cardo
