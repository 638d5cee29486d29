#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "reportes/diccion_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace cardo {

class ClientDataSet;
class SQLColumna;

// What the report items ask of the client while they load or turn into conditions: the active
// values of the session, its default date and the dates of the active payroll period.
struct ContextoReporte final
{
    std::function<QString(RDDValorActivo)> valorActivo;
    DateTime fechaDefault;
    // The start and end of the active period (payroll or attendance dates); a start that is not
    // above 0 means there is none.
    std::function<std::pair<DateTime, DateTime>(bool asistencia)> periodoActivo;
    // Today's system date, for a relative range without an active period.
    std::function<DateTime()> hoy;
};

// The kinds of item rows (CR_TIPO).
enum class TipoCampoReporte : quint8 {
    crCampo = 0,
    crGrupo = 1,
    crOrden = 2,
    crEncabezado = 3,
    crPie = 4,
    crFiltro = 5,
    crParametro = 6,
};

// A report item as the editors and runs hold it; an object of this class itself is a report
// parameter. posAgente is the index of its column or filter in the query description, -1 when
// it has none.
class CampoMaster
{
public:
    CampoMaster() = default;
    CampoMaster(const CampoMaster &) = default;
    CampoMaster &operator=(const CampoMaster &) = default;
    virtual ~CampoMaster() = default;

    // The name under which a layout finds the item's value: its formula while it has no
    // column, else the result column "COLUMNA<posAgente>".
    virtual QString nombreCampo() const;
    // Loads the item from the current row of an item data set; a missing column raises the
    // data set's field-not-found error.
    virtual void getDatosDataSet(const ClientDataSet &ds);

    int posAgente = -1;
    QString nombreColumna;
    int entidad = 0;
    QString tabla;
    QString formula;
    QString titulo;
    QString tCorto;
    TipoGlobal tipoCampo = TipoGlobal::tgTexto;
    // 0 a plain dictionary field, another value a calculated field, -2 the empty separator line.
    int calculado = 0;
};

// "COLUMNA<posicion>": the result field of the column at that position.
QString nombreColumnaPos(int posicion);

// A subscriber of a report's scheduled sending.
class SuscripCampoMaster final : public CampoMaster
{
public:
    int usuario = 0;
    EmailFrecuencia frecuencia = EmailFrecuencia::frDiario;
    EmailNotificacion hayDatos = EmailNotificacion::enEnviar;
    QString direccion;
    EmailFormato formatoRep = EmailFormato::efHTML;
};

// A filter: the field it filters and what the user chose for it.
class FiltroOpciones final : public CampoMaster
{
public:
    void getDatosDataSet(const ClientDataSet &ds) override;

    // Copies the field's data from a dictionary record, and its range kind and value choice.
    void asignaDiccionCampo(const DiccionRecord &campo);

    // The condition in the formula language (dates as "dd/mm/yyyy" between double quotes), as
    // the filter builder writes it; see filtroToSQL.
    QString toSQL(const std::function<QString(int tipo)> &valorActivoDe, DateTime fechaDefault) const;

    int numero = -1; // the entity or fixed list of the codes
    TipoRangoActivo tipoRangoActivo = TipoRangoActivo::raTodos;
    TipoRango tipoRango = TipoRango::rNinguno;
    RDDValorActivo valorActivo = RDDValorActivo::vaSinValor;
    QString rangoInicial;
    QString rangoFinal;
    RangoFechas rangoFechas = RangoFechas::rfHoy;
    DateTime fechaInicial;
    DateTime fechaFinal;
    QString lista;    // comma-separated codes
    int posicion = 0; // yes/no: 0 yes, 1 no, other both

    // The context with which loaded date ranges are computed (the session's dates).
    static void setContextoCarga(const ContextoReporte *contexto);
    static const ContextoReporte *contextoCarga();
};

enum class Justificacion : quint8 { taLeftJustify, taRightJustify, taCenter };

// A field shown in a report.
class CampoOpciones : public CampoMaster
{
public:
    QString nombreCampo() const override;
    void getDatosDataSet(const ClientDataSet &ds) override;
    // The printed text of the field for the current row of the result data set.
    virtual QString asTexto(const ClientDataSet &resultado) const;
    // As asTexto without the blank-formula rule; with soloTotales and a totalling operation
    // (opImp when importar, else operacion) the value is read from the field nombreTotal().
    QString asTextoTotal(const ClientDataSet &resultado, bool soloTotales, bool importar = true) const;
    // "TOTAL_<posAgente>".
    QString nombreTotal() const;

    Justificacion justificacion = Justificacion::taLeftJustify;
    QString requiere;
    QString mascara;
    int ancho = 0;
    int leftTitulo = 0;
    int leftCampo = 0;
    int anchoTitulo = 0;
    int anchoCampo = 0;
    int top = 0;
    int alto = 0;
    int posicion = 0;
    TipoOperacionCampo operacion = TipoOperacionCampo::ocNinguno;
    TipoGlobal tipoImp = TipoGlobal::tgTexto;
    TipoOperacionCampo opImp = TipoOperacionCampo::ocNinguno;
    const SQLColumna *sqlColumna = nullptr; // set by the report run, not owned

protected:
    QString valorFormateado(const ClientDataSet &resultado, bool total) const;
};

// A field of a list report (item kinds 0, 3 and 4).
class CampoListado final : public CampoOpciones
{
public:
    void getDatosDataSet(const ClientDataSet &ds) override;
};

// A field of a quick-print report.
class CampoIRapida final : public CampoOpciones
{
public:
    void getDatosDataSet(const ClientDataSet &ds) override;
    QString asTexto(const ClientDataSet &resultado) const override;

    Fuente fuente;
    int columna = 0;
    int renglon = 0;
    TipoBanda banda = TipoBanda::tbEncabezado;
};

// A group; the header and footer lists hold the group's items (not owned).
class GrupoOpciones final : public CampoMaster
{
public:
    void getDatosDataSet(const ClientDataSet &ds) override;

    bool saltoPagina = false;
    bool totalizar = false;
    bool encabezado = false;
    bool pieGrupo = false;
    bool master = false;
    QList<CampoOpciones *> listaEncabezado;
    QList<CampoOpciones *> listaPie;
    bool ultimo = false;
};

// A sort order; direccionOrden 0 ascending, other descending.
class OrdenOpciones final : public CampoMaster
{
public:
    void getDatosDataSet(const ClientDataSet &ds) override;

    int direccionOrden = 0;
};

// The items of a report, each with its title, in the order of the item rows.
struct ItemReporte final
{
    QString titulo;
    std::shared_ptr<CampoMaster> item;
};

// The item of the kind of the current row (CR_TIPO), loaded. A kind outside 0 to 6 raises an
// Error that names the report and the row.
std::shared_ptr<CampoMaster> creaCampoPorTipo(const ClientDataSet &ds);
// creaCampoPorTipo, added to the list under its title.
void creaCampoPorTipo(const ClientDataSet &ds, std::vector<ItemReporte> &lista);
FiltroOpciones creaFiltroDeDataSet(const ClientDataSet &ds);
// Makes a field item the empty separator line.
void inicializaRenglonNuevo(CampoOpciones &item);

// The dictionary record of the current row of a dictionary field data set.
DiccionRecord llenaDiccionRecord(const ClientDataSet &ds);
// Copies a dictionary record into an item.
void asignaDiccionCampo(const DiccionRecord &record, CampoMaster &item);

// The report counter of the quick-print engine and the form printing.
void reiniciaContadorReporte();
void incrementaContadorReporte();
int obtieneContadorReporte();

} // namespace cardo
