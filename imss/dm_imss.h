#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_client_data_set.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace cardo {

class APIClienteIMSS;
class ArchivoIDSE;
class VelaLookupDataSet;

// The active IMSS values of the session: employer registration, year, month and settlement type.
struct ActivosIMSS final
{
    QString patron;
    int year = 0;
    int mes = 0;
    TipoLiqIMSS tipo = TipoLiqIMSS::tlOrdinaria;
};

// What the IMSS module needs from the session, the shell and the modules beside it. The shell
// fills it; the tests give their own. A member left unset answers nothing (0, false, empty) or does
// nothing.
struct ContextoIMSS final
{
    // ---- The session ----
    std::function<OleVariant()> empresa;
    std::function<int()> empleado;
    std::function<int()> usuario;
    std::function<ActivosIMSS()> activos;
    // Makes the values the session's active ones; the shell's refresh follows separately.
    std::function<void(const ActivosIMSS &)> setActivos;
    std::function<QString()> descripcionIMSS;
    // The employer registrations the user may see, as "code=description" lines.
    std::function<QStringList()> patrones;
    std::function<bool(int indice, int bit)> tieneDerecho;
    std::function<int(int global)> globalEntero;

    // ---- The modules beside it (not owned) ----
    // The catalogs' employer registrations ("cdsRPatron").
    std::function<VelaLookupDataSet *()> registrosPatronales;

    // ---- The shell ----
    std::function<void(const std::vector<int> &)> avisaCambio;
    // Brings the open IMSS screens and the status bar up to date with the active values.
    std::function<void()> refrescaIMSS;

    // ---- The module's dialogs (installed by its widgets) ----
    // Opens an edit dialog of the module by name ("IMSSPagoNuevo", "EditIMSSDatosTot"); true
    // when it closed with OK.
    std::function<bool(const QString &forma)> abreForma;

    // ---- The server (the IMSS facade unless a test sets its own) ----
    std::function<double(const OleVariant &empresa, DateTime fecha, const QString &patron)> primaRiesgo;
    // The save of the employer totals: the reconcile answer of the delta.
    std::function<OleVariant(const OleVariant &empresa, const OleVariant &delta, int &errorCount)>
        grabaTotales;
};

// The IMSS data module: the settlement data of the active employee and employer registration
// (monthly and bimonthly, with their movements), the employer totals with their edit, the
// histories, the Infonavit conciliation, the employee's bimonthly totals over every registration
// and the movements read from an IDSE acknowledgement. Every read and write goes to the server's
// IMSS module.
class DmIMSS final
{
public:
    explicit DmIMSS(ContextoIMSS contexto);
    ~DmIMSS();
    DmIMSS(const DmIMSS &) = delete;
    DmIMSS &operator=(const DmIMSS &) = delete;

    ContextoIMSS &contexto() { return m_contexto; }
    APIClienteIMSS &servidor() const;
    OleVariant empresa() const { return m_contexto.empresa ? m_contexto.empresa() : OleVariant(); }
    int empleado() const { return m_contexto.empleado ? m_contexto.empleado() : 0; }
    ActivosIMSS activos() const { return m_contexto.activos ? m_contexto.activos() : ActivosIMSS(); }
    bool tieneDerecho(int indice, int bit) const
    {
        return m_contexto.tieneDerecho && m_contexto.tieneDerecho(indice, bit);
    }

    // Any data set of the module by its name; nullptr for a name it has not.
    VelaClientDataSet *dataSet(const QString &nombre) const;
    // clang-format off
    VelaClientDataSet &cdsIMSSDatosBim() { return *dataSet(QStringLiteral("cdsIMSSDatosBim")); }
    VelaClientDataSet &cdsIMSSDatosMen() { return *dataSet(QStringLiteral("cdsIMSSDatosMen")); }
    VelaClientDataSet &cdsMovBim() { return *dataSet(QStringLiteral("cdsMovBim")); }
    VelaClientDataSet &cdsMovMen() { return *dataSet(QStringLiteral("cdsMovMen")); }
    VelaClientDataSet &cdsIMSSDatosTot() { return *dataSet(QStringLiteral("cdsIMSSDatosTot")); }
    VelaClientDataSet &cdsIMSSHisMen() { return *dataSet(QStringLiteral("cdsIMSSHisMen")); }
    VelaClientDataSet &cdsIMSSHisBim() { return *dataSet(QStringLiteral("cdsIMSSHisBim")); }
    VelaClientDataSet &cdsMovHisBim() { return *dataSet(QStringLiteral("cdsMovHisBim")); }
    VelaClientDataSet &cdsMovHisMen() { return *dataSet(QStringLiteral("cdsMovHisMen")); }
    VelaClientDataSet &cdsHisConciliaInfo() { return *dataSet(QStringLiteral("cdsHisConciliaInfo")); }
    VelaClientDataSet &cdsHisTotalBim() { return *dataSet(QStringLiteral("cdsHisTotalBim")); }
    // clang-format on
    // The movements read from an IDSE acknowledgement: local, never fetched nor sent; made and
    // opened empty on first use.
    VelaClientDataSet &dataSetMovimientosIDSE();
    // The reader of IDSE acknowledgements; its last document lives as long as the module.
    ArchivoIDSE &archivoIDSE();

    // Marks stale the data sets that the entities or the kind of active value concern.
    void notifyDataChange(const std::vector<int> &entidades, TipoEstado estado);

    // The work-risk premium of the registration in force on 31 December of the year. One entry
    // is kept, for the company, year and registration asked last; it goes when the company closes
    // and after a risk premium calculation.
    double getPrimaRiesgo(int year, const QString &patron);
    void limpiaPrimaRiesgo() { m_prima.reset(); }

    // Which 2009 decree fields apply to the active IMSS month: the 20 % discount and financing
    // (May and June) and the instalments (June to November).
    struct Decreto20
    {
        bool descuento20 = false;
        bool parcialidades = false;
    };
    static Decreto20 aplicaDecreto20(int year, int mes);
    Decreto20 aplicaDecreto20() const;

    // The question before deleting the employer totals.
    QString mensajeBorrarTotales();

private:
    VelaClientDataSet &crea(const QString &nombre);
    void instalaDatos();
    void instalaTotales();
    void instalaHistorias();
    void avisa(const std::vector<int> &entidades) const;

    struct PrimaGuardada
    {
        OleVariant empresa;
        int year = 0;
        QString patron;
        double prima = 0.0;
    };

    ContextoIMSS m_contexto;
    std::map<QString, std::unique_ptr<VelaClientDataSet>> m_dataSets;
    std::unique_ptr<VelaClientDataSet> m_movimientosIDSE;
    std::unique_ptr<ArchivoIDSE> m_archivoIDSE;
    std::optional<PrimaGuardada> m_prima;
};

} // namespace cardo
