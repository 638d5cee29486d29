#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/vela_lookup_data_set.h"
#include "session/basico_cliente.h"
#include "session/datos_sesion.h"

#include <QColor>
#include <QString>

#include <functional>

namespace cardo {

class ClientDataSet;
class DialogosSesion;
class Field;
class GlobalesSesion;

// Which employees an employee key control accepts; the server restricts the lookup by it.
enum class TipoLookupEmpleado : quint8 {
    eLookEmpGeneral,
    eLookEmpNominas,
    eLookEmpCursos,
    eLookEmpCedulas,
    eLookEmpComidas,
    eLookEmpAsignaArea,
    eLookEmpMedicos,
    eLookEmpBancaElec,
    eLookEmpInfonavit,
    eLookEmpPlaza,
    eLookEmpTransfer,
};

// The session layer of the payroll-period types, the employee lookups and the time-card rules,
// between the company and user side (BasicoCliente) and the active values (DmCliente).
//
// The period types fill the run-time lists of period kinds, payroll kinds, visible period types
// and classifications that the fixed lists read; the session creates them empty and removes
// them when it goes.
class BaseCliente : public BasicoCliente
{
    Q_OBJECT
public:
    // Global settings these rules read.
    static constexpr int kGlobalUsaPlazas = 128;
    static constexpr int kGlobalStatusLimiteTarjetas = 132;
    static constexpr int kGlobalFechaLimiteTarjetas = 182;
    static constexpr int kGlobalBloqueoPorStatus = 187;
    static constexpr int kGlobalStatusContraFechaDefault = 190;
    // The right (and bit) to change the time cards of earlier periods.
    static constexpr int kDerechoTarjetasAnteriores = 398;
    static constexpr int kBitTarjetasAnteriores = 64;

    explicit BaseCliente(QObject *parent = nullptr);
    ~BaseCliente() override;

    // ---- Collaborators the shell gives ----
    // The company's global settings; not owned.
    void setGlobales(const GlobalesSesion *globales) { m_globales = globales; }
    const GlobalesSesion *globales() const { return m_globales; }
    // The message boxes; not owned.
    void setDialogos(DialogosSesion *dialogos) { m_dialogos = dialogos; }
    DialogosSesion *dialogos() const { return m_dialogos; }
    // The employee search dialog: gets the filter, gives the chosen key and description and
    // answers true on OK.
    using BuscaEmpleado = std::function<bool(const QString &filtro, QString &key, QString &descripcion)>;
    void setBuscaEmpleado(BuscaEmpleado busca) { m_buscaEmpleado = std::move(busca); }
    // The data dictionary's text of an active value.
    void setValorActivoDiccionario(std::function<QString(RDDValorActivo)> valor)
    {
        m_valorActivoDiccionario = std::move(valor);
    }

    // ---- Data sets ----
    VelaLookupDataSet &cdsEmpleadoLookUp() { return m_cdsEmpleadoLookUp; }
    VelaLookupDataSet &cdsTPeriodos() { return m_cdsTPeriodos; }

    // ---- Period types ----
    // Reads the period types of the open company and fills the lists of period kinds and
    // payroll kinds, then the classification list and the list of the types the user may see.
    void initArrayTPeriodo();
    // The lines "type=text" of each list; empty before the first initArrayTPeriodo.
    QStringList listaTipoPeriodo() const;
    QStringList listaTipoNomina() const;
    QStringList listaTipoPeriodoConfidencial() const;
    QStringList listaClasificacionPeriodo() const;
    // The text of a period description that names the period kind (before the first "/" that
    // has text on both sides) and the one that names the payroll kind (after the first "/").
    static QString textoTipoPeriodo(const QString &descripcion);
    static QString textoTipoNomina(const QString &descripcion);

    // ---- Employee lookup and searches ----
    TipoLookupEmpleado tipoLookup() const { return m_tipoLookup; }
    void setLookupEmpleado(TipoLookupEmpleado tipo);
    void resetLookupEmpleado();
    void setTipoLookupEmpleado(TipoLookupEmpleado tipo) { m_tipoLookup = tipo; }
    void getEmpleadosBuscados(const QString &sPaterno, const QString &sMaterno, const QString &sNombre,
                              const QString &sRFC, const QString &sNSS, const QString &sBanca,
                              const OleVariant &oEmpresa, ClientDataSet &oDataSet) const;
    void getEmpleadosBuscadosDevEx(const QString &sPista, const OleVariant &oEmpresa,
                                   ClientDataSet &oDataSet) const;
    // Always empty: a variant that needs a real list defines it.
    virtual QString getListaEmpleados(const QString &sFiltro) const;

    // ---- Active values at this level ----
    virtual void initActivosSistema();
    int yearDefault() const { return m_yearDefault; }
    virtual void setYearDefault(int value);
    bool usaPlazas() const;
    QString getValorActivo(RDDValorActivo eValor) const override;
    void cierraEmpresa() override;

    // ---- Time cards ----
    bool puedeModificarTarjetasAnteriores() const;
    // The lock by payroll status; false here (the session of the program asks attendance).
    virtual bool puedeCambiarTarjetaStatus(DateTime dFecha, int iEmpleado, StatusPeriodo eLimite,
                                           bool lPuedeModificar, QString &sMensaje);
    virtual bool puedeCambiarTarjeta(DateTime dInicial, DateTime dFinal, int iEmpleado, QString &sMensaje);
    // AU_FECHA and CB_CODIGO of the current row; false without a data set.
    bool puedeCambiarTarjeta(ClientDataSet *dataSet, QString &sMensaje);
    bool puedeCambiarTarjeta(DateTime dFecha, int iEmpleado, QString &sMensaje);
    bool puedeCambiarTarjetaDlg(DateTime dInicial, DateTime dFinal, int iEmpleado);
    bool puedeCambiarTarjetaDlg(DateTime dFecha, int iEmpleado);
    bool puedeCambiarTarjetaDlg(ClientDataSet *dataSet);
    bool validaTarjetaStatus(StatusPeriodo eTipo, QString &sMensaje) const;
    bool validaTarjetaStatusDlg(StatusPeriodo eTipo);

    // ---- Employee status caption ----
    void getStatusEmpleado(const InfoEmpleado &empleadoActivo, QString &caption, QString &hint,
                           QColor &color) const;

    // ---- Validators ----
    // Raises for a text that is not blank and not an e-mail address.
    static void cbEMailValidateUsuarios(const Field &sender);

protected:
    // Loads a server packet into a data set, replacing what it held; anything else than a packet
    // raises, naming what was read.
    static void cargaPaquete(ClientDataSet &dataSet, const OleVariant &datos, const QString &que);
    bool globalBooleano(int numero) const;
    int globalInteger(int numero) const;
    DateTime globalDate(int numero) const;
    QString globalString(int numero) const;
    void muestraAdvertencia(const QString &caption, const QString &mensaje) const;

private:
    void llenaTiposPeriodo();
    void llenaClasificacionYConfidencial();
    void lookupKey(bool &ok, const QString &key, QString &descripcion);

    VelaLookupDataSet m_cdsEmpleadoLookUp;
    VelaLookupDataSet m_cdsTPeriodos;
    int m_yearDefault = 0;
    TipoLookupEmpleado m_tipoLookup = TipoLookupEmpleado::eLookEmpGeneral;
    bool m_lookupServidor = false;
    const GlobalesSesion *m_globales = nullptr;
    DialogosSesion *m_dialogos = nullptr;
    BuscaEmpleado m_buscaEmpleado;
    std::function<QString(RDDValorActivo)> m_valorActivoDiccionario;
};

} // namespace cardo
