/*
 * Keeps a catalogue of reports and the one report definition open for editing, made of a header
 * and its items, and passes both to and from the report server. The constructor hangs reading,
 * field and saving hooks on the data sets, so opening or refreshing a set is what triggers the
 * server call, with its arguments taken from members such as m_reporteActivo that must be set
 * first. Edits gather in the change logs of the header and the items, and enviaDefinicion sends
 * both logs in one call, as a journal or as a plain report. Export, import and saving under
 * another name work through that same pair of sets, so they replace whatever definition was open.
 * The last part evaluates a run's parameters, asks for the result rows and writes the employees'
 * pictures and documents to disk. What the application supplies arrives as callbacks in
 * m_contexto, which are tested for presence before use.
 */
#include "reportes/catalogo/dm_reportes.h"

#include "foundation/atomic_file.h"
#include "foundation/client_data_set.h"
#include "foundation/date_format.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "foundation/reconcile_messages.h"
#include "foundation/vela_params.h"
#include "reportes/catalogo/archivo_definicion.h"
#include "reportes/catalogo/corrida_forma.h"
#include "reportes/catalogo/dm_config_poliza.h"
#include "reportes/datos_impresion.h"
#include "reportes/motor/funciones_reporte.h"
#include "reportes/parametros_reporte.h"
#include "reportes/campo_master.h"
#include "reportes/filtro_sql.h"
#include "reportes/sql_agente_client.h"
#include "server_api/reporteadordd/api_cliente_reporteador_dd.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <set>

namespace cardo {

namespace {

// Shown both when the chooser has no editaReporte callback and when a report type has no
// registered editor. The literal holds UTF-8 bytes, so it has to go through QString::fromUtf8 for
// the accent to survive.
const char *const kDmReportesSinEditor = "Esta opción no ha sido implementada";

// Second argument of tieneDerecho when verConfidencial asks for the confidential right.
constexpr int kDmReportesDerechoConsulta = 1;

// A report list shows the name of the report's main table, or "< Tabla #n >" with its number when
// the list gives no name.
void dmReportesTextoTabla(VelaClientDataSet &ds)
{
    // Both columns are needed, since the text hook on RE_TABLA reads RE_ENTIDAD of the same row. A
    // list that lacks either one keeps its plain text.
    Field *tabla = ds.findField(QStringLiteral("RE_TABLA"));
    if (tabla == nullptr || ds.findField(QStringLiteral("RE_ENTIDAD")) == nullptr) {
        return;
    }
    // The hook keeps a pointer to the list, so it reads the row that is current when the text is
    // asked for. The list must therefore live as long as its field's hook.
    const ClientDataSet *lista = &ds;
    tabla->events().onGetText = [lista](const Field &campo, bool displayText) {
        const QString nombre = campo.isNull() ? QString() : campo.asString();
        if (!displayText || !nombre.trimmed().isEmpty()) {
            return nombre;
        }
        return QStringLiteral("< Tabla #%1 >").arg(lista->field(QStringLiteral("RE_ENTIDAD")).asInteger());
    };
}

} // namespace

// Installs names and hooks only; no data set is opened here, so the first server call waits until
// someone connects one. The hooks capture this, which ties them to the life of the object.
DmReportes::DmReportes(ContextoReportes contexto, QObject *parent)
    : QObject(parent)
    , m_contexto(std::move(contexto))
{
    m_escogeReporte.setName(QStringLiteral("cdsEscogeReporte"));
    m_escogeReporte.setOwnerName(QStringLiteral("dmReportes"));
    m_escogeReporte.alAdquirirDatos = [this](VelaClientDataSet &ds) { leeEscogeReporte(ds); };
    m_escogeReporte.alCrearCampos = [this](VelaClientDataSet &ds) { creaCamposEscogeReporte(ds); };
    instalaCatalogo();
    instalaDefinicion();
    // Modifying a row of the chooser hands its number and type to the application's callback, not
    // to the editors kept by registraEditor. Without a callback the user is told so under the
    // report's name.
    m_escogeReporte.alModificar = [this](VelaClientDataSet &ds) {
        if (!ds.isActive() || ds.isEmpty()) {
            return;
        }
        if (!m_contexto.editaReporte) {
            dsDialogoInformacion(ds.field(QStringLiteral("RE_NOMBRE")).asString(),
                                 QString::fromUtf8(kDmReportesSinEditor));
            return;
        }
        m_contexto.editaReporte(ds.field(QStringLiteral("RE_CODIGO")).asInteger(),
                                TipoReporte(ds.field(QStringLiteral("RE_TIPO")).asInteger()), true);
    };
}

DmReportes::~DmReportes() = default;

// An empty variant when the application gave no callback; the server calls then carry that empty
// value as the company.
OleVariant DmReportes::empresa() const
{
    return m_contexto.empresa ? m_contexto.empresa() : OleVariant();
}

// Gives 0 when there is no callback, the same value that the calculated US_DESCRIP columns take as
// "no user".
int DmReportes::usuario() const
{
    return m_contexto.usuario ? m_contexto.usuario() : 0;
}

// ---- The catalogue ----

void DmReportes::instalaCatalogo()
{
    m_reportes.setName(QStringLiteral("cdsReportes"));
    m_reportes.setOwnerName(QStringLiteral("dmReportes"));
    // The list is narrowed by the server through two arguments: the permitted classifications as a
    // comma list, and whether confidential reports may be included. A change in m_permitidas shows
    // in the rows after the next read.
    m_reportes.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(APIClienteReporteadorDD::getSingleton()
                       .getReportesTodos(empresa(), listaClasificacionesPermitidas(), verConfidencial())
                       .toByteArray());
    };
    m_reportes.alCrearCampos = [this](VelaClientDataSet &ds) {
        ds.maskFecha(QStringLiteral("RE_FECHA"));
        ds.listaFija(QStringLiteral("RE_TIPO"), ListasFijas::lfTipoReporte);
        dmReportesTextoTabla(ds);
        // The catalogue is never sent: its rows follow the saves and the favourites here.
        for (int i = 0; i < ds.fieldCount(); ++i) {
            ds.fieldAt(i).setReadOnly(false);
        }
        // Tested first because the hook may run again over a set that already has the column, and
        // a second field of the same name must not be added.
        if (ds.findField(QStringLiteral("RE_CLASIFI_DESC")) == nullptr) {
            ds.addCalculatedField(QStringLiteral("RE_CLASIFI_DESC"), FieldType::String, 50);
        }
        // The description is filled only for a classification in m_permitidas. A code known just
        // to m_clasificaciones gives an empty text here, although obtieneClasificacion could name
        // it.
        ds.events().onCalcFields = [this](ClientDataSet &r) {
            const int codigo = r.field(QStringLiteral("RE_CLASIFI")).asInteger();
            const bool permitida =
                std::any_of(m_permitidas.begin(), m_permitidas.end(),
                            [codigo](const ClasificacionReporte &c) { return c.codigo == codigo; });
            r.field(QStringLiteral("RE_CLASIFI_DESC"))
                .setAsString(permitida ? obtieneClasificacion(codigo) : QString());
        };
    };
    m_reportes.alModificar = [this](VelaClientDataSet &ds) {
        if (!ds.isActive() || ds.isEmpty()) {
            return;
        }
        // editaReporte(tipo) reads a definition only when none is open, so the one held is closed
        // here to make it read the row's report. A header in the middle of an edit stays open,
        // which keeps its unsaved changes.
        if (m_editReporte.isActive() && !m_editReporte.isEditing()) {
            m_editReporte.close();
        }
        // Must be set before editaReporte, which passes this number to leeDefinicion when it has
        // to read.
        m_reporteActivo = ds.field(QStringLiteral("RE_CODIGO")).asInteger();
        editaReporte(TipoReporte(ds.field(QStringLiteral("RE_TIPO")).asInteger()));
        // The flag is cleared when a definition is read and raised when a save has something to
        // send. Opening and closing an editor without saving thus leaves the catalogue row
        // untouched.
        if (m_huboCambios) {
            actualizaCatalogo();
        }
    };
    m_reportes.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind,
                                                  const ReconcileError &e) {
        return reconciliaReporte(row, kind, e);
    };
}

// Codes 3 and 8 give "3,8"; with no permitted classification the text is empty.
QString DmReportes::listaClasificacionesPermitidas() const
{
    QStringList codigos;
    for (const ClasificacionReporte &c : m_permitidas) {
        codigos.append(QString::number(c.codigo));
    }
    return codigos.join(QLatin1Char(','));
}

// The two fixed codes are answered before the lists are searched, and m_clasificaciones wins over
// m_permitidas when both hold the code. A code found with a blank name gives "Clasificación #7";
// one found nowhere gives "Clasificación #7 no Existe".
QString DmReportes::obtieneClasificacion(int codigo) const
{
    if (codigo == kClasifiSuscripciones) {
        return QStringLiteral("Mis Suscripciones");
    }
    if (codigo == kClasifiFavoritos) {
        return QStringLiteral("Mis Favoritos");
    }
    for (const std::vector<ClasificacionReporte> *lista : {&m_clasificaciones, &m_permitidas}) {
        for (const ClasificacionReporte &c : *lista) {
            if (c.codigo == codigo) {
                return c.nombre.trimmed().isEmpty() ? QString::fromUtf8("Clasificación #%1").arg(codigo)
                                                    : c.nombre;
            }
        }
    }
    return QString::fromUtf8("Clasificación #%1 no Existe").arg(codigo);
}

// Searches the same two lists as obtieneClasificacion but has no special case for favourites and
// subscriptions. A caller that must keep those two out tests them itself, as importa does.
bool DmReportes::existeClasificacion(int codigo) const
{
    for (const std::vector<ClasificacionReporte> *lista : {&m_clasificaciones, &m_permitidas}) {
        for (const ClasificacionReporte &c : *lista) {
            if (c.codigo == codigo) {
                return true;
            }
        }
    }
    return false;
}

// False while the catalogue is closed, even for a column that it has when open.
bool DmReportes::realField(const QString &campo) const
{
    return m_reportes.isActive() && m_reportes.findField(campo) != nullptr;
}

// Moves the catalogue to the report when it is found. The deletions and favourites depend on that
// move, because they act on the current row and not on a number.
bool DmReportes::ubicaEnCatalogo(int reporte)
{
    return m_reportes.isActive() && m_reportes.locate(QStringLiteral("RE_CODIGO"), reporte);
}

void DmReportes::refrescaCatalogo()
{
    // The number is taken before the refresh replaces the rows. The header being edited comes
    // first, since after a save it holds the number that the server gave; m_reporteActivo serves
    // when no header is held.
    const int reporte = m_editReporte.isActive() && !m_editReporte.isEmpty()
                            ? m_editReporte.field(QStringLiteral("RE_CODIGO")).asInteger()
                            : m_reporteActivo;
    m_reportes.refrescar();
    ubicaEnCatalogo(reporte);
}

// Copies the header's visible columns over the current catalogue row, sparing a new read of the
// list. The row is not searched for, so the catalogue must already stand on the report that was
// edited.
void DmReportes::actualizaCatalogo()
{
    if (!m_reportes.isActive() || m_reportes.isEmpty() || !m_editReporte.isActive() ||
        m_editReporte.isEmpty()) {
        return;
    }
    if (!m_reportes.isEditing()) {
        m_reportes.edit();
    }
    for (const char *campo :
         {"RE_CODIGO", "RE_NOMBRE", "RE_TIPO", "RE_TABLA", "RE_FECHA", "US_CODIGO", "RE_CLASIFI"}) {
        const QString nombre = QString::fromLatin1(campo);
        Field *destino = m_reportes.findField(nombre);
        const Field *origen = m_editReporte.findField(nombre);
        // A column missing on either side is skipped, so lists with fewer columns still work.
        if (destino != nullptr && origen != nullptr) {
            destino->setValue(origen->value());
        }
    }
    m_reportes.post();
    // Emptying the log makes the copied values the row's base data; otherwise the catalogue would
    // count them as pending changes.
    m_reportes.mergeChangeLog();
}

// Group 1 may open the lock in every case, even with no catalogue row. Others need a current row
// that is either unlocked (RE_CANDADO 0) or owned by them through US_CODIGO. With no group
// callback the second rule alone decides.
bool DmReportes::puedeAbrirCandado() const
{
    if ((m_contexto.grupo && m_contexto.grupo() == 1) || !m_reportes.isActive() || m_reportes.isEmpty()) {
        return m_contexto.grupo && m_contexto.grupo() == 1;
    }
    return m_reportes.field(QStringLiteral("RE_CANDADO")).asInteger() == 0 ||
           m_reportes.field(QStringLiteral("US_CODIGO")).asInteger() == usuario();
}

// The number is compared with the open header, while the mark is read from the current catalogue
// row. Both must stand on the same report for the answer to mean anything. campo names the column
// holding the user's number, such as US_FAVORITO.
bool DmReportes::estaEnClasifi(int reporte, const QString &campo) const
{
    return m_editReporte.isActive() && !m_editReporte.isEmpty() &&
           m_editReporte.field(QStringLiteral("RE_CODIGO")).asInteger() == reporte && m_reportes.isActive() &&
           !m_reportes.isEmpty() && m_reportes.field(campo).asInteger() == usuario();
}

// Changes the current catalogue row in memory alone; the caller has already told the server and
// placed the catalogue on the report. The log is merged so that nothing is left pending.
void DmReportes::modificaCampoReporte(const QString &campo, int valor)
{
    m_reportes.edit();
    m_reportes.field(campo).setAsInteger(valor);
    m_reportes.post();
    m_reportes.mergeChangeLog();
}

// ---- The definition being edited ----

void DmReportes::instalaDefinicion()
{
    m_editReporte.setName(QStringLiteral("cdsEditReporte"));
    m_editReporte.setOwnerName(QStringLiteral("dmReportes"));
    m_campoRep.setName(QStringLiteral("cdsCampoRep"));
    m_campoRep.setOwnerName(QStringLiteral("dmReportes"));
    m_campoRepFiltros.setName(QStringLiteral("cdsCampoRepFiltros"));
    m_campoRepFiltros.setOwnerName(QStringLiteral("dmReportes"));
    m_blobs.setName(QStringLiteral("cdsBlobs"));
    m_blobs.setOwnerName(QStringLiteral("dmReportes"));

    m_editReporte.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        // A fresh read starts with no changes made, whatever happened to the previous definition.
        m_huboCambios = false;
        OleVariant campos;
        // One server call returns the header and, through the output argument, the items. Opening
        // or refreshing m_editReporte therefore replaces m_campoRep too. The number read is
        // m_reporteActivo, and 0 is used to get the columns for a new report.
        const OleVariant encabezado =
            APIClienteReporteadorDD::getSingleton().getEditReportes(empresa(), m_reporteActivo, campos);
        m_campoRep.setData(campos.toByteArray());
        ds.setData(encabezado.toByteArray());
        if (m_contexto.suscripciones != nullptr) {
            m_contexto.suscripciones->getReporteSuscrip(m_reporteActivo);
        }
        // Both subscription rights are asked for again with each definition read, and stay false
        // when the application gives no tieneDerecho callback.
        m_puedeSuscribirse = m_contexto.tieneDerecho && m_contexto.tieneDerecho(kDerechoSuscribirse, 1);
        m_puedeSuscribirUsuarios =
            m_contexto.tieneDerecho && m_contexto.tieneDerecho(kDerechoSuscribirUsuarios, 1);
    };
    m_editReporte.alCrearCampos = [this](VelaClientDataSet &ds) {
        ds.maskFecha(QStringLiteral("RE_FECHA"));
        ds.listaFija(QStringLiteral("RE_TIPO"), ListasFijas::lfTipoReporte);
        if (ds.findField(QStringLiteral("US_DESCRIP")) == nullptr) {
            ds.addCalculatedField(QStringLiteral("US_DESCRIP"), FieldType::String, 50);
        }
        ds.events().onCalcFields = [this](ClientDataSet &r) {
            // User 0 is shown as an empty name without asking the application.
            const int usuario = r.field(QStringLiteral("US_CODIGO")).asInteger();
            r.field(QStringLiteral("US_DESCRIP"))
                .setAsString(usuario != 0 && m_contexto.nombreUsuario ? m_contexto.nombreUsuario(usuario)
                                                                      : QString());
        };
    };
    // Runs on every append to the header, including those of importa and guardaComo, which then
    // write their own values over these defaults. A default set here shows through wherever the
    // file or the copied row brings no value.
    m_editReporte.events().onNewRecord = [this](ClientDataSet &ds) {
        const auto texto = [&ds](const char *campo, const QString &valor) {
            ds.field(QString::fromLatin1(campo)).setAsString(valor);
        };
        const auto numero = [&ds](const char *campo, int valor) {
            ds.field(QString::fromLatin1(campo)).setAsInteger(valor);
        };
        numero("RE_CODIGO", 0);
        numero("RE_TIPO", 0);
        // Favourites and subscriptions are views over reports, so a report created while one of
        // them is active goes to classification 0 and not to the view's code.
        numero("RE_CLASIFI", checaFavoritos() || checaSuscripciones() ? 0 : m_clasifActivo);
        // The number runs from 0 to 9998, which makes two new reports with the same suggested name
        // unlikely but not impossible; a name refused by the server is reported by
        // reconciliaReporte.
        const QString nombre =
            QStringLiteral("Reporte Nuevo %1").arg(QRandomGenerator::securelySeeded().bounded(9999));
        texto("RE_NOMBRE", nombre);
        texto("RE_TITULO", QString::fromUtf8("Título ") + nombre);
        texto("RE_VERTICA", QStringLiteral("N"));
        texto("RE_SOLOT", QStringLiteral("N"));
        numero("RE_PFILE", 0);
        texto("RE_REPORTE", QStringLiteral("DEFAULT"));
        numero("RE_COPIAS", 1);
        texto("RE_PRINTER", QStringLiteral("IMPRESORA DEFAULT:"));
        texto("RE_GENERAL", QString());
        for (const char *campo : {"RE_COLNUM", "RE_MAR_SUP"}) {
            numero(campo, 0);
        }
        numero("RE_ANCHO", 66);
        numero("RE_RENESPA", 66);
        for (const char *campo : {"RE_COLESPA", "RE_ALTO", "RE_HOJA", "RE_CANDADO", "RE_FONTSIZ"}) {
            numero(campo, 0);
        }
    };
    // Every post of the header stamps the date and the present user, so the last person to save
    // becomes the US_CODIGO that puedeAbrirCandado compares. Copies are raised to at least one: 0
    // or -2 is stored as 1.
    m_editReporte.events().beforePost = [this](ClientDataSet &ds) {
        ds.field(QStringLiteral("RE_FECHA"))
            .setAsDateTime(m_contexto.ahora ? m_contexto.ahora()
                                            : DateTime::fromQDateTime(QDateTime::currentDateTime()));
        ds.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario());
        Field &copias = ds.field(QStringLiteral("RE_COPIAS"));
        copias.setAsInteger(std::max(1, copias.asInteger()));
    };
    // Cancelling the header also drops the pending changes of its items, so the two halves of the
    // definition go back together.
    m_editReporte.events().afterCancel = [this](ClientDataSet &) {
        if (m_campoRep.isActive()) {
            m_campoRep.cancelUpdates();
        }
    };
    m_editReporte.alEnviarDatos = [this](VelaClientDataSet &) { enviaDefinicion(); };
    m_editReporte.alModificar = [this](VelaClientDataSet &ds) {
        if (ds.isActive() && !ds.isEmpty()) {
            editaReporte(TipoReporte(ds.field(QStringLiteral("RE_TIPO")).asInteger()));
        }
    };
    m_editReporte.events().onReconcileError = [this](ClientDataSet &row, UpdateKind kind,
                                                     const ReconcileError &e) {
        return reconciliaReporte(row, kind, e);
    };
    // A new item takes the number of the open header, or 0 if there is none, and a place of -1
    // that means "not placed yet". For a journal, grabaPoliza turns the negative places of account
    // rows into real ones before sending.
    m_campoRep.events().onNewRecord = [this](ClientDataSet &ds) {
        ds.field(QStringLiteral("RE_CODIGO"))
            .setAsInteger(m_editReporte.isActive() && !m_editReporte.isEmpty()
                              ? m_editReporte.field(QStringLiteral("RE_CODIGO")).asInteger()
                              : 0);
        ds.field(QStringLiteral("CR_TIPO")).setAsInteger(0);
        ds.field(QStringLiteral("CR_POSICIO")).setAsInteger(-1);
        ds.field(QStringLiteral("CR_SUBPOS")).setAsInteger(-1);
        for (const char *campo :
             {"CR_REQUIER", "CR_MASCARA", "CR_DESCRIP", "CR_BOLD", "CR_ITALIC", "CR_SUBRAYA", "CR_STRIKE"}) {
            ds.field(QString::fromLatin1(campo)).setAsString(QString());
        }
        for (const char *campo :
             {"CR_CALC", "CR_ANCHO", "CR_OPER", "CR_TFIELD", "CR_SHOW", "CR_ALINEA", "CR_COLOR"}) {
            ds.field(QString::fromLatin1(campo)).setAsInteger(0);
        }
    };
    // Deleting an item puts the header in edit mode, so the definition counts as changed. The save
    // then posts the header too, with a new date and user.
    const auto marcaEncabezado = [this](ClientDataSet &) {
        if (m_editReporte.isActive() && !m_editReporte.isEmpty() && !m_editReporte.isEditing()) {
            m_editReporte.edit();
        }
    };
    m_campoRep.events().afterDelete = marcaEncabezado;
    m_campoRepFiltros.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        // Reads the items of m_codigoReporte, kept apart from m_reporteActivo so that another
        // report's filters can be read without disturbing the definition open for editing.
        ds.setData(APIClienteReporteadorDD::getSingleton()
                       .campoRepFiltros(empresa(), m_codigoReporte)
                       .toByteArray());
    };

    m_suscripReportes.setName(QStringLiteral("cdsSuscripReportes"));
    m_suscripReportes.setOwnerName(QStringLiteral("dmReportes"));
    // Depends on m_clasifSuscrip and m_clasificacionesSuscrip being set before the set is
    // connected. The codes for favourites and subscriptions travel with them so that the server
    // can tell those views from real classifications.
    m_suscripReportes.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(APIClienteReporteadorDD::getSingleton()
                       .getReportes(empresa(), m_clasifSuscrip, kClasifiFavoritos, kClasifiSuscripciones,
                                    m_clasificacionesSuscrip, verConfidencial())
                       .toByteArray());
    };
    m_suscripReportes.alCrearCampos = [](VelaClientDataSet &ds) {
        ds.maskFecha(QStringLiteral("RE_FECHA"));
        ds.listaFija(QStringLiteral("RE_TIPO"), ListasFijas::lfTipoReporte);
        dmReportesTextoTabla(ds);
    };

    m_lookupReportes = std::make_unique<VelaLookupDataSet>();
    VelaLookupDataSet &lookup = *m_lookupReportes;
    lookup.setName(QStringLiteral("cdsLookupReportes"));
    lookup.setOwnerName(QStringLiteral("dmReportes"));
    lookup.setLookupName(QStringLiteral("Reportes"));
    lookup.setLookupKeyField(QStringLiteral("RE_CODIGO"));
    lookup.setLookupDescriptionField(QStringLiteral("RE_NOMBRE"));
    lookup.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(APIClienteReporteadorDD::getSingleton()
                       .getLookUpReportes(empresa(), verConfidencial())
                       .toByteArray());
    };
    // Answers no to whichever right the lookup asks about.
    lookup.onGetRights = [](VelaClientDataSet &, int, bool &hasRights) { hasRights = false; };
}

// Works on a local data set with the company record given by the caller, so neither the active
// company nor the shared lookup changes. The index on RE_NOMBRE puts the pairs of number and name
// in order of name.
QList<QPair<int, QString>> DmReportes::listaReportesEmpresa(const OleVariant &registro) const
{
    ClientDataSet ds;
    ds.setData(
        APIClienteReporteadorDD::getSingleton().getLookUpReportes(registro, verConfidencial()).toByteArray());
    ds.setIndexFieldNames(QStringLiteral("RE_NOMBRE"));
    QList<QPair<int, QString>> lista;
    for (ds.first(); !ds.eof(); ds.next()) {
        lista.append({ds.field(QStringLiteral("RE_CODIGO")).asInteger(),
                      ds.field(QStringLiteral("RE_NOMBRE")).asString()});
    }
    return lista;
}

// Turns a report's stored filter items into SQL conditions for the caller to apply. The result is
// null when there are none, otherwise an array counted from 1 with one three-part entry per
// filter.
OleVariant DmReportes::filtrosReporte(int reporte)
{
    m_codigoReporte = reporte;
    // Closed before connecting, so that the rows of a report asked for earlier are not taken for
    // this one's.
    m_campoRepFiltros.close();
    m_campoRepFiltros.conectar();
    const ContextoReporte contexto =
        m_contexto.contextoFiltros ? m_contexto.contextoFiltros() : ContextoReporte();
    std::vector<OleVariant> filtros;
    for (m_campoRepFiltros.first(); !m_campoRepFiltros.eof(); m_campoRepFiltros.next()) {
        if (m_campoRepFiltros.field(QStringLiteral("CR_TIPO")).asInteger() !=
            int(TipoCampoReporte::crFiltro)) {
            continue;
        }
        bool diccion = false;
        int entidad = 0;
        const QString condicion = filtroDataSetToSQL(m_campoRepFiltros, diccion, entidad, contexto);
        // Each entry holds the condition at 1, the diccion flag at 2 and the entity at 3, the last
        // two filled in by filtroDataSetToSQL. The entity travels as a 16-bit number, which limits
        // it to 32767.
        OleVariant item = OleVariant::createArray(1, 3);
        item.setAt(1, OleVariant(condicion));
        item.setAt(2, OleVariant(diccion));
        item.setAt(3, OleVariant::fromSmallint(qint16(entidad)));
        filtros.push_back(std::move(item));
    }
    if (filtros.empty()) {
        return OleVariant::null();
    }
    OleVariant lista = OleVariant::createArray(1, int(filtros.size()));
    for (std::size_t i = 0; i < filtros.size(); ++i) {
        lista.setAt(int(i) + 1, filtros[i]);
    }
    return lista;
}

// Turns a refused key into a message about a repeated report name, and leaves other errors to the
// general handler. Both the catalogue and the header use it.
ReconcileAction DmReportes::reconciliaReporte(ClientDataSet &row, UpdateKind kind,
                                              const ReconcileError &error)
{
    // The server's words for a key refused: a duplicate row, a unique index or key.
    if (error.message.toUpper().contains(QStringLiteral("DUPLICATE")) || esErrorIndiceUnico(error.message) ||
        esErrorLlaveUnica(error.message)) {
        dsDialogoError(QStringLiteral("Error al ") + obtieneElemento(ListasFijas::lfUpdateKind, int(kind)),
                       QString::fromUtf8("El Nombre del Reporte está Repetido"));
        // A refused deletion is cancelled, while other kinds answer Abort so that the user can
        // change the name and save again.
        return kind == UpdateKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Abort;
    }
    return reconciliaErrorGeneral(row, kind, error);
}

// The number goes in first because the header's reading hook takes it from m_reporteActivo.
// Whatever definition was held is replaced without being sent.
void DmReportes::leeDefinicion(int reporte)
{
    m_reporteActivo = reporte;
    m_editReporte.close();
    m_editReporte.refrescar();
}

void DmReportes::nuevaDefinicion()
{
    // With nothing open, report 0 is read just to obtain the columns of both tables. A definition
    // already open is reused for its columns.
    if (!m_editReporte.isActive()) {
        leeDefinicion(0);
    }
    m_reporteActivo = 0;
    // The items of the earlier report are emptied before the append, or the new report would carry
    // them along.
    m_campoRep.emptyDataSet();
    m_editReporte.append();
}

bool DmReportes::esPoliza() const
{
    if (!m_editReporte.isActive() || m_editReporte.isEmpty()) {
        return false;
    }
    const int tipo = m_editReporte.field(QStringLiteral("RE_TIPO")).asInteger();
    return tipo == int(TipoReporte::trPoliza) || tipo == int(TipoReporte::trPolizaConcepto);
}

// Choosing by RE_TYPE happens at the moment of sending, so a header whose type was changed goes
// out through the save of its new type.
bool DmReportes::enviaDefinicion()
{
    return esPoliza() ? grabaPoliza() : grabaDefinicion();
}

bool DmReportes::grabaDefinicion()
{
    return grabaEncabezado(false);
}

namespace {

// Replaces nulls with an empty text or a 0 in the stored text and integer columns of every item.
// Other column types, such as dates, keep their nulls, and calculated fields are passed over.
void asientaSinNulos(ClientDataSet &items)
{
    const ClientDataSet::ControlsDisabled congelado(items);
    const QString filtro = items.filter();
    const bool filtrado = items.isFiltered();
    // Rows hidden by the filter were sent to the server as well, so they need the same treatment.
    items.setFiltered(false);
    // The fields are gathered once and follow the cursor, so each pointer gives the value of
    // whichever row is current in the walk below.
    std::vector<Field *> campos;
    for (int i = 0; i < items.fieldCount(); ++i) {
        Field &f = items.fieldAt(i);
        const FieldType t = f.dataType();
        if (f.fieldKind() == FieldKind::Data && (t == FieldType::String || t == FieldType::Integer ||
                                                 t == FieldType::SmallInt || t == FieldType::Word)) {
            campos.push_back(&f);
        }
    }
    for (items.first(); !items.eof(); items.next()) {
        for (Field *f : campos) {
            if (f->isNull()) {
                // A row enters edit at its first null and is posted once at the end; a row without
                // nulls is left alone and adds nothing to the log.
                if (!items.isEditing()) {
                    items.edit();
                }
                if (f->dataType() == FieldType::String) {
                    f->setAsString(QString());
                } else {
                    f->setAsInteger(0);
                }
            }
        }
        if (items.isEditing()) {
            items.post();
        }
    }
    items.setFilter(filtro);
    items.setFiltered(filtrado);
}

} // namespace

bool DmReportes::grabaPoliza()
{
    // Gives a place to each account row that still has -1, then saves. The pending row is posted
    // first so that it is numbered with the rest.
    if (m_campoRep.isActive()) {
        if (m_campoRep.isEditing()) {
            m_campoRep.post();
        }
        // Rows are keyed by kind and place: an added account goes after the last one held.
        const QString filtro = m_campoRep.filter();
        const bool filtrado = m_campoRep.isFiltered();
        // Declared before the filter is switched off, so the user's filter comes back even if
        // numbering a row raises an error.
        const auto restaura = qScopeGuard([&] {
            m_campoRep.setFilter(filtro);
            m_campoRep.setFiltered(filtrado);
        });
        m_campoRep.setFiltered(false);
        const ClientDataSet::ControlsDisabled congelado(m_campoRep);
        Field &tipo = m_campoRep.field(QStringLiteral("CR_TIPO"));
        Field &posicion = m_campoRep.field(QStringLiteral("CR_POSICIO"));
        // The first walk finds the highest place and the second hands out those after it, because
        // an unplaced row may come before a placed one. Places 0, 1, -1, -1 end as 0, 1, 2, 3.
        // With no placed row the start at -1 makes the first place 0.
        int ultima = -1;
        for (m_campoRep.first(); !m_campoRep.eof(); m_campoRep.next()) {
            if (tipo.asInteger() == 0) {
                ultima = std::max(ultima, posicion.asInteger());
            }
        }
        for (m_campoRep.first(); !m_campoRep.eof(); m_campoRep.next()) {
            if (tipo.asInteger() == 0 && posicion.asInteger() < 0) {
                m_campoRep.edit();
                posicion.setAsInteger(++ultima);
                m_campoRep.post();
            }
        }
    }
    return grabaEncabezado(true);
}

// Adds an account row for each payroll concept of the chosen types that has none yet, and returns
// how many were added. Existing rows stay as they are, so calling it again with the same mask adds
// nothing for the concepts it finds there.
int DmReportes::llenaConceptos(ClientDataSet &conceptos, unsigned tipos)
{
    if (!conceptos.isActive() || !m_campoRep.isActive()) {
        return 0;
    }
    if (m_campoRep.isEditing()) {
        m_campoRep.post();
    }
    // Concept numbers that already have an account row, taken from CR_CALC. New ones are inserted
    // as they are accepted, so a number repeated in conceptos yields one row.
    std::set<int> conFila;
    {
        const ClientDataSet::ControlsDisabled congelado(m_campoRep);
        // The user's place in the grid is restored after the walk; an empty table has no row to
        // return to.
        const RecordId donde = m_campoRep.bookmark();
        for (m_campoRep.first(); !m_campoRep.eof(); m_campoRep.next()) {
            if (m_campoRep.field(QStringLiteral("CR_TIPO")).asInteger() == 0) {
                conFila.insert(m_campoRep.field(QStringLiteral("CR_CALC")).asInteger());
            }
        }
        if (!m_campoRep.isEmpty()) {
            m_campoRep.gotoBookmark(donde);
        }
    }
    int agregados = 0;
    int posicion = siguientePosicionCuenta(m_campoRep);
    for (conceptos.first(); !conceptos.eof(); conceptos.next()) {
        const int tipo = conceptos.field(QStringLiteral("CO_TIPO")).asInteger();
        const int numero = conceptos.field(QStringLiteral("CO_NUMERO")).asInteger();
        // The range test must come before the shift, since shifting by a negative or too large
        // count is undefined in C++. A mask of 5 accepts types 0 and 2. The insertion comes last
        // so that a concept rejected for its type is not marked as having a row.
        if (tipo < 0 || tipo > 7 || (tipos & (1U << unsigned(tipo))) == 0 || !conFila.insert(numero).second) {
            continue;
        }
        m_campoRep.append();
        // Written over the -1 of the new-record hook, with places counted from the one after the
        // last account row, so grabaPoliza has nothing to renumber in these rows.
        m_campoRep.field(QStringLiteral("CR_POSICIO")).setAsInteger(posicion++);
        m_campoRep.field(QStringLiteral("CR_CALC")).setAsInteger(numero);
        // Types 2 and 3 are stored with CR_OPER 1 and the others with 0.
        m_campoRep.field(QStringLiteral("CR_OPER")).setAsInteger(tipo == 2 || tipo == 3 ? 1 : 0);
        m_campoRep.post();
        ++agregados;
    }
    conceptos.first();
    return agregados;
}

// Undoes the item changes alone. If a deletion put the header in edit mode, that edit stays open
// for the caller to finish or cancel.
void DmReportes::cancelaCuentasPoliza()
{
    if (m_campoRep.isActive() && (m_campoRep.isEditing() || m_campoRep.changeCount() > 0)) {
        m_campoRep.cancelUpdates();
    }
}

// The two saves differ in their operation and in what follows a new number: the subscriptions
// take it for a report, the lookup is read again for a journal, whose items' log is merged.
bool DmReportes::grabaEncabezado(bool poliza)
{
    // The log sent to the server is made of posted rows, so an edit in progress in either table
    // has to be posted before changes are counted.
    if (m_editReporte.isEditing()) {
        m_editReporte.post();
    }
    if (m_campoRep.isEditing()) {
        m_campoRep.post();
    }
    // With nothing to send the save counts as done, and the server is not called. The
    // subscriptions are not saved on this path either.
    if (m_editReporte.changeCount() == 0 && m_campoRep.changeCount() == 0) {
        return true;
    }
    m_huboCambios = true;
    // A new report holds 0 here. The call receives the number by reference and may replace it, so
    // comparing the two afterwards tells whether the server assigned one.
    const int anterior = m_editReporte.field(QStringLiteral("RE_CODIGO")).asInteger();
    int numero = anterior;
    int errores = 0;
    APIClienteReporteadorDD &servidor = APIClienteReporteadorDD::getSingleton();
    const OleVariant respuesta = poliza ? servidor.grabaPoliza(empresa(), m_editReporte.deltaNull(),
                                                               m_campoRep.deltaNull(), errores, numero)
                                        : servidor.grabaReporte(empresa(), m_editReporte.deltaNull(),
                                                                m_campoRep.deltaNull(), errores, numero);
    // Reconciling runs before errores is looked at, so that refused rows reach the error hook and
    // the user sees the reason. Either sign of trouble makes the save fail.
    const bool limpio = m_editReporte.reconciliar(respuesta);
    if (errores != 0 || !limpio) {
        // A refused report goes back to edit mode so that the user can correct it at once; a
        // journal is left as it stands.
        if (!poliza && !m_editReporte.isEditing() && !m_editReporte.isEmpty()) {
            m_editReporte.edit();
        }
        return false;
    }
    if (numero != anterior) {
        // Reconciling may already have brought the number into the header. If not, it is written
        // here, say 57 over 0, and the log is merged so that the change is not sent again as an
        // edit.
        if (m_editReporte.field(QStringLiteral("RE_CODIGO")).asInteger() != numero) {
            m_editReporte.edit();
            m_editReporte.field(QStringLiteral("RE_CODIGO")).setAsInteger(numero);
            m_editReporte.post();
            m_editReporte.mergeChangeLog();
        }
        if (poliza) {
            m_lookupReportes->close();
        } else if (m_contexto.suscripciones != nullptr) {
            m_contexto.suscripciones->asignaReporte(numero);
        }
    }
    // Later reads and refreshes use this member, so it must follow the number just given.
    m_reporteActivo = numero;
    if (poliza) {
        // The server stores an item's empty text or unset number as its column's default: the rows
        // held say the same, so that a later change or deletion finds them as stored.
        asientaSinNulos(m_campoRep);
        m_campoRep.mergeChangeLog();
    } else if (m_contexto.suscripciones != nullptr) {
        // Saved last because the subscriptions of a new report first need the number passed to
        // asignaReporte above.
        m_contexto.suscripciones->grabaSuscrip();
    }
    return true;
}

// Turns the open definition into a new report: the values are taken to memory, both tables are
// emptied, and the rows are appended again with number 0 so that they go out as insertions. If the
// save is refused, the tables hold the copy and not the original.
bool DmReportes::guardaComo(const QString &nombre)
{
    if (!m_editReporte.isActive() || m_editReporte.isEmpty()) {
        return false;
    }
    if (m_editReporte.isEditing()) {
        m_editReporte.post();
    }
    if (m_campoRep.isEditing()) {
        m_campoRep.post();
    }
    const auto valores = [](ClientDataSet &ds) {
        std::vector<std::pair<QString, OleVariant>> fila;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const Field &f = ds.fieldAt(i);
            // Calculated and read-only fields are left out, because copia writes each gathered
            // value back into the field it came from.
            if (f.fieldKind() == FieldKind::Data && !f.isReadOnly()) {
                fila.emplace_back(f.fieldName(), f.value());
            }
        }
        return fila;
    };
    const auto copia = [](ClientDataSet &ds, const std::vector<std::pair<QString, OleVariant>> &fila) {
        ds.append();
        for (const auto &[campo, valor] : fila) {
            ds.field(campo).setValue(valor);
        }
        // Set after the copied values, which include the source's number; left in place, that
        // number would tie the copy to the original report.
        ds.field(QStringLiteral("RE_CODIGO")).setAsInteger(0);
    };
    const auto encabezado = valores(m_editReporte);
    // The items must be in memory before either table is emptied.
    std::vector<std::vector<std::pair<QString, OleVariant>>> campos;
    for (m_campoRep.first(); !m_campoRep.eof(); m_campoRep.next()) {
        campos.push_back(valores(m_campoRep));
    }
    m_editReporte.emptyDataSet();
    copia(m_editReporte, encabezado);
    // The name is cut to 30 characters, so two long names with the same first 30 end up equal.
    m_editReporte.field(QStringLiteral("RE_NOMBRE")).setAsString(nombre.left(30));
    m_editReporte.post();
    m_campoRep.emptyDataSet();
    for (const auto &fila : campos) {
        copia(m_campoRep, fila);
        m_campoRep.post();
    }
    // Done before sending, since a successful save of a report goes on to call grabaSuscrip and
    // the copy must not take the source's subscriptions.
    if (m_contexto.suscripciones != nullptr) {
        m_contexto.suscripciones->vacia();
    }
    m_reporteActivo = 0;
    return enviaDefinicion();
}

// A second editor for the same type replaces the first. An empty one makes editaReporte answer
// with the "not implemented" message.
void DmReportes::registraEditor(TipoReporte tipo, Editor editor)
{
    m_editores[tipo] = std::move(editor);
}

void DmReportes::editaReporte(TipoReporte tipo)
{
    const auto it = m_editores.find(tipo);
    if (it == m_editores.end() || !it->second) {
        // The message is headed by the current catalogue row's name, or by a general title when
        // the catalogue has no row.
        const QString nombre = m_reportes.isActive() && !m_reportes.isEmpty()
                                   ? m_reportes.field(QStringLiteral("RE_NOMBRE")).asString()
                                   : QStringLiteral("Reportes");
        dsDialogoInformacion(nombre, QString::fromUtf8(kDmReportesSinEditor));
        return;
    }
    // A definition already open is edited as it is, whatever m_reporteActivo says; whoever wants
    // another report closes it first, as the catalogue's modify hook does.
    if (!m_editReporte.isActive()) {
        leeDefinicion(m_reporteActivo);
    }
    it->second(*this, m_soloLectura, m_soloImpresion);
}

// ---- Deletions, favourites, subscriptions ----

// The call for the report of the catalogue row; the lookup of every report is read again after.
void DmReportes::llamaPorReporte(const std::function<void(int reporte)> &llamada)
{
    if (!m_reportes.isActive() || m_reportes.isEmpty()) {
        return;
    }
    llamada(m_reportes.field(QStringLiteral("RE_CODIGO")).asInteger());
    // Closed rather than refreshed, so the list is read again when someone next needs it.
    m_lookupReportes->close();
}

// Asks the server to delete the report of the current row. The row itself stays in the catalogue
// until the caller refreshes it.
void DmReportes::borraReporte()
{
    llamaPorReporte(
        [this](int reporte) { APIClienteReporteadorDD::getSingleton().borraReporte(empresa(), reporte); });
}

void DmReportes::borraReportes(const QList<int> &codigos)
{
    // Each number is located again because the deletion works on the current row. Numbers no
    // longer in the catalogue are skipped without a message.
    for (const int codigo : codigos) {
        if (ubicaEnCatalogo(codigo)) {
            borraReporte();
        }
    }
}

void DmReportes::borraReporteDeFavoritos()
{
    llamaPorReporte(
        [this](int reporte) { APIClienteReporteadorDD::getSingleton().borraFavoritos(empresa(), reporte); });
}

void DmReportes::borraReportesDeFavoritos(const QList<int> &codigos)
{
    for (const int codigo : codigos) {
        if (ubicaEnCatalogo(codigo)) {
            borraReporteDeFavoritos();
        }
    }
}

void DmReportes::borraReportesDeSuscripciones(const QList<int> &codigos)
{
    // Numbers outside the catalogue are skipped, and without a subscriptions object no deletion
    // takes place. The lookup is closed once, after the whole list.
    for (const int codigo : codigos) {
        if (ubicaEnCatalogo(codigo) && m_contexto.suscripciones != nullptr) {
            m_contexto.suscripciones->borraSuscripciones(codigo);
        }
    }
    m_lookupReportes->close();
}

// The report may come from the catalogue itself or from another list, so its number and name are
// read before ubicaEnCatalogo can move a cursor. A report already marked as favourite returns true
// without a server call.
bool DmReportes::agregaFavoritos(ClientDataSet &reporte)
{
    const int numero = reporte.field(QStringLiteral("RE_CODIGO")).asInteger();
    const QString nombre = reporte.field(QStringLiteral("RE_NOMBRE")).asString();
    // The report being added is the one asked about, wherever the catalogue stands.
    const bool enCatalogo = &reporte == &m_reportes ? !m_reportes.isEmpty() : ubicaEnCatalogo(numero);
    if (enCatalogo && m_reportes.field(QStringLiteral("US_FAVORITO")).asInteger() != 0) {
        return true;
    }
    // A result of 0 or less is taken as a failure and leaves the catalogue mark unchanged.
    if (APIClienteReporteadorDD::getSingleton().agregaFavoritos(empresa(), numero) <= 0) {
        dsDialogoError(QStringLiteral("Reportes"),
                       QString::fromUtf8("Error al Agregar Reporte \"%1\" a Mis Favoritos").arg(nombre));
        return false;
    }
    // A report that is not in the catalogue has been added on the server all the same; there is
    // just no row to mark.
    if (enCatalogo) {
        modificaCampoReporte(QStringLiteral("US_FAVORITO"), usuario());
    }
    return true;
}

bool DmReportes::agregaSuscripciones(ClientDataSet &reporte)
{
    if (m_contexto.suscripciones == nullptr) {
        return false;
    }
    const int numero = reporte.field(QStringLiteral("RE_CODIGO")).asInteger();
    const QString nombre = reporte.field(QStringLiteral("RE_NOMBRE")).asString();
    const bool cambio = m_contexto.suscripciones->agregaSuscripciones(usuario(), numero, 0, false);
    if (cambio) {
        m_contexto.suscripciones->grabaSuscrip();
    }
    const bool enCatalogo = &reporte == &m_reportes ? !m_reportes.isEmpty() : ubicaEnCatalogo(numero);
    // Three outcomes meet here. A new subscription marks the row; no change on an unmarked row is
    // reported as an error; no change on a row already marked stays silent, though the method
    // still returns false. The column is looked for first because the catalogue may lack it.
    if (enCatalogo && m_reportes.findField(QStringLiteral("US_SUSCRITO")) != nullptr &&
        m_reportes.field(QStringLiteral("US_SUSCRITO")).asInteger() == 0) {
        if (cambio) {
            modificaCampoReporte(QStringLiteral("US_SUSCRITO"), usuario());
        } else {
            dsDialogoError(
                QStringLiteral("Reportes"),
                QString::fromUtf8("Error al Agregar Reporte \"%1\" a Mis Suscripciones").arg(nombre));
        }
    }
    return cambio;
}

// Without a tieneDerecho callback the answer is false, so confidential reports are left out by
// default. Every report list asked of the server here passes this value.
bool DmReportes::verConfidencial() const
{
    return m_contexto.tieneDerecho &&
           m_contexto.tieneDerecho(kDerechoVerConfidencial, kDmReportesDerechoConsulta);
}

// m_entidadReporte and m_tipoReporte must be set before the chooser is opened, as they decide
// which reports it offers.
void DmReportes::leeEscogeReporte(VelaClientDataSet &ds)
{
    const OleVariant empresa = m_contexto.empresa ? m_contexto.empresa() : OleVariant();
    ds.setData(APIClienteReporteadorDD::getSingleton()
                   .getEscogeReporte(empresa, m_entidadReporte, int(m_tipoReporte), verConfidencial())
                   .toByteArray());
}

void DmReportes::creaCamposEscogeReporte(VelaClientDataSet &ds)
{
    ds.maskFecha(QStringLiteral("RE_FECHA"));
    ds.listaFija(QStringLiteral("RE_TIPO"), ListasFijas::lfTipoReporte);
    dmReportesTextoTabla(ds);
    if (ds.findField(QStringLiteral("US_DESCRIP")) == nullptr) {
        ds.addCalculatedField(QStringLiteral("US_DESCRIP"), FieldType::String, 50);
    }
    ds.events().onCalcFields = [this](ClientDataSet &r) {
        const int usuario = r.field(QStringLiteral("US_CODIGO")).asInteger();
        r.field(QStringLiteral("US_DESCRIP"))
            .setAsString(usuario != 0 && m_contexto.nombreUsuario ? m_contexto.nombreUsuario(usuario)
                                                                  : QString());
    };
}

FuentePlantillas DmReportes::fuentePlantillas() const
{
    FuentePlantillas fuente;
    // This client reaches its server over REST whatever connection kind the settings hold, so a
    // template or logo the templates folder lacks is always asked of the server (the engine reads
    // the folder first and caps what either gives).
    fuente.delServidor = true;
    fuente.plantilla = [](const QString &nombre) {
        // An empty answer means the server has no such template, and raising the error stops the
        // run with the template's name. The function captures nothing from this object, so the
        // returned source can outlive it.
        const QByteArray bytes = APIClienteReporteadorDD::getSingleton().getPlantilla(nombre).toByteArray();
        if (bytes.isEmpty()) {
            throw Error(QStringLiteral("La Plantilla \"%1\" no Existe en el servidor").arg(nombre));
        }
        return bytes;
    };
    // Unlike a template, a missing logo raises no error here: the empty bytes go back to the
    // engine.
    fuente.logo = [](const QString &nombre) {
        return APIClienteReporteadorDD::getSingleton().getPlantilla(nombre).toByteArray();
    };
    return fuente;
}

// Prints the report chosen in m_escogeReporte for the records that filtro selects. It loads that
// report into the shared definition, so a definition open for editing is replaced. False covers no
// choice, a report that is gone, and a run that fails or reports false.
bool DmReportes::imprimeUnaForma(const QString &filtro)
{
    if (!m_escogeReporte.isActive() || m_escogeReporte.isEmpty()) {
        return false;
    }
    // The stored header, not the chooser's row: its filter, condition and output settings too.
    leeDefinicion(m_escogeReporte.field(QStringLiteral("RE_CODIGO")).asInteger());
    VelaClientDataSet &reporte = m_editReporte;
    // The chooser's rows may be older than the server's, so the chosen report can have been
    // deleted in the meantime.
    if (reporte.isEmpty()) {
        dsDialogoError(m_escogeReporte.field(QStringLiteral("RE_NOMBRE")).asString(),
                       QStringLiteral("El reporte #%1 no existe").arg(m_reporteActivo));
        return false;
    }
    const QString nombre = reporte.field(QStringLiteral("RE_NOMBRE")).asString();
    // The form editor's own run, to the preview, with the record's key as the opener's condition.
    DefinicionListado definicion;
    // The items were filled by the same read that brought the header.
    definicion.carga(m_campoRep);
    ContextoCorridaForma contexto;
    if (m_contexto.sesionConsulta) {
        contexto.sesion = m_contexto.sesionConsulta();
    }
    CorridaForma corrida(*this, std::move(contexto));
    try {
        // A failure inside a page becomes a message under the report's name. Other exceptions are
        // not caught here and reach the caller.
        return corrida.ejecuta(definicion, opcionesFormaDeEncabezado(reporte), true, filtro, true);
    } catch (const ErrorEnPagina &e) {
        dsDialogoError(nombre, e.message());
        return false;
    }
}

} // namespace cardo

namespace cardo {

namespace {

const char *const kDmReportesExportacion = "Exportación de Reportes";
const char *const kDmReportesImportacion = "Importación de Reportes";

// Copies a template; a failed copy is left as it is.
void dmReportesCopiaPlantilla(const QString &origen, const QString &destino)
{
    // An unreadable source ends the copy without a message. The whole source is read before the
    // target is written, so a read that cannot start leaves the target as it was.
    QFile archivo(origen);
    if (!archivo.open(QIODevice::ReadOnly)) {
        return;
    }
    const QByteArray bytes = archivo.readAll();
    try {
        writeFileAtomically(destino, bytes);
    } catch (const Error &) {
        // The definition does not depend on its template being copied.
    }
}

// Gives an absolute, normalised folder, so that two paths can be compared as text to avoid copying
// a template onto itself.
QString dmReportesCarpeta(const QString &ruta)
{
    const QString carpeta = QFileInfo(ruta).absolutePath();
    return QDir::cleanPath(carpeta);
}

} // namespace

// Sorts the template name into three cases. A blank or "default.qr2" in any case becomes
// "DEFAULT.QR2", and the exact text "NO REQUIERE" stays as it is; neither is imported nor can be
// changed. Any other name is proposed for import with its field enabled.
void DatosImportacion::ponPlantilla(const QString &nombre)
{
    const QString n = nombre.trimmed();
    if (n.isEmpty() || n.compare(QStringLiteral("DEFAULT.QR2"), Qt::CaseInsensitive) == 0) {
        plantilla = QStringLiteral("DEFAULT.QR2");
        importarPlantilla = false;
        plantillaHabilitada = false;
    } else if (n == QLatin1String("NO REQUIERE")) {
        plantilla = n;
        importarPlantilla = false;
        plantillaHabilitada = false;
    } else {
        plantilla = n;
        importarPlantilla = true;
        plantillaHabilitada = true;
    }
}

// With no existeEntidad callback the answer is the "no Existe" text. An existing entity without a
// title callback is given by its bare number.
QString DmReportes::obtieneEntidad(int entidad) const
{
    if (m_contexto.existeEntidad && m_contexto.existeEntidad(entidad)) {
        return m_contexto.tituloEntidad ? m_contexto.tituloEntidad(entidad) : QString::number(entidad);
    }
    return QStringLiteral("Tabla #%1 no Existe").arg(entidad);
}

// Writes the current catalogue report to a file. False with an empty error means that there was no
// row to export; otherwise error holds the text to show. The definition is read afresh, so it
// replaces the one open for editing.
bool DmReportes::exporta(const QString &archivo, QString &error)
{
    error.clear();
    try {
        if (!m_reportes.isActive() || m_reportes.isEmpty()) {
            return false;
        }
        leeDefinicion(m_reportes.field(QStringLiteral("RE_CODIGO")).asInteger());
        if (m_editReporte.isEmpty()) {
            error = QStringLiteral("El reporte #%1 no existe").arg(m_reporteActivo);
            return false;
        }
        const VelaClientDataSet &h = m_editReporte;
        const QString nombre = h.field(QStringLiteral("RE_NOMBRE")).asString();
        const int tipo = h.field(QStringLiteral("RE_TIPO")).asInteger();
        // The template: a name in the templates folder, ".QR2" when it has no extension.
        QString plantilla = h.field(QStringLiteral("RE_REPORTE")).asString().trimmed().toUpper();
        // Stored names may carry Windows separators, which Qt does not split on other platforms.
        // After the change "FORMAS\RECIBO" is reduced by fileName to "RECIBO" and then completed
        // to "RECIBO.QR2".
        plantilla.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString dir = m_contexto.dirPlantillas ? m_contexto.dirPlantillas() : QString();
        // Only a file of the templates folder goes with the export.
        QString ruta = QDir(dir).filePath(QFileInfo(plantilla).fileName());
        if (QFileInfo(ruta).suffix().isEmpty()) {
            ruta += QStringLiteral(".QR2");
        }
        const QString base = QFileInfo(ruta).fileName();
        QString valorPlantilla = QStringLiteral("NO REQUIERE");
        bool copia = false;
        // A listing with RE_PFILE 0 names a template, and the default one is named without being
        // copied. A listing with another RE_PFILE and the remaining types say "NO REQUIERE". A
        // form names its template and offers the copy in every case.
        if (tipo == int(TipoReporte::trListado)) {
            if (h.field(QStringLiteral("RE_PFILE")).asInteger() == 0) {
                const QString t = QFileInfo(plantilla).fileName().trimmed();
                if (t == QLatin1String("DEFAULT") || t == QLatin1String("DEFAULT.QR2")) {
                    valorPlantilla = QStringLiteral("DEFAULT.QR2");
                } else {
                    valorPlantilla = base;
                    copia = true;
                }
            }
        } else if (tipo == int(TipoReporte::trForma)) {
            valorPlantilla = base;
            copia = true;
        }
        const QString carpetaArchivo = dmReportesCarpeta(archivo);
        // The conditions run in order, so the question appears only when the copy is possible: a
        // plain file name, and a target folder other than the templates folder.
        if (copia && ArchivoDefinicion::esNombreSimple(base) && carpetaArchivo != dmReportesCarpeta(ruta) &&
            dsDialogoConfirmaSiNo(
                QString::fromUtf8(kDmReportesExportacion),
                QStringLiteral("El reporte  '%1'  requiere la plantilla:  '%2'\r\n¿Desea Exportarla?")
                    .arg(nombre, base),
                true)) {
            const QString destino = safeChildPath(carpetaArchivo, base);
            // Replacing an existing file needs a second confirmation, and here the default answer
            // is no, while the first question defaults to yes.
            if (!QFileInfo::exists(destino) ||
                dsDialogoConfirmaSiNo(
                    QString::fromUtf8(kDmReportesExportacion),
                    QStringLiteral("La plantilla  '%1'  ya existe,\r\n¿Desea sustituirla? ").arg(destino),
                    false)) {
                dmReportesCopiaPlantilla(ruta, destino);
            }
        }
        GeneralesDefinicion g;
        g.empresa = m_contexto.empresaTexto ? m_contexto.empresaTexto() : QString();
        g.usuario = m_contexto.nombreUsuarioActivo ? m_contexto.nombreUsuarioActivo() : QString();
        g.nombre = nombre;
        g.tipo = tipo;
        g.tabla = h.field(QStringLiteral("RE_ENTIDAD")).asInteger();
        g.fecha = formatDateTime(QStringLiteral("dd/mmm/yyyy hh:nn"),
                                 m_contexto.ahora ? m_contexto.ahora()
                                                  : DateTime::fromQDateTime(QDateTime::currentDateTime()));
        // The template name is written even when the user declined the copy, so that an import can
        // still tell which one the report needs.
        g.plantilla = valorPlantilla;
        // The atomic write means that a failure leaves no half-written export under this name; the
        // error is returned through the catch below.
        writeFileAtomically(archivo, ArchivoDefinicion::escribe(g, m_editReporte, m_campoRep));
        return true;
    } catch (const Error &e) {
        error = e.message();
        return false;
    }
}

// Creates a new report from an exported file. On failure error holds a text, or stays empty when
// the user declined or a dialog already explained the cause. On success error carries the name the
// report had in the file, so callers must look at the result before treating it as an error.
bool DmReportes::importa(const QString &archivo, QString &error)
{
    error.clear();
    QFile entrada(archivo);
    if (!entrada.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se puede leer el archivo %1").arg(archivo);
        return false;
    }
    QString invalido;
    const QStringList todas = ArchivoDefinicion::lineas(entrada.readAll(), invalido);
    entrada.close();
    // The file is checked up to the classification before leeDefinicion is called, so a bad file
    // leaves the open definition untouched.
    if (!invalido.isEmpty()) {
        error = invalido;
        return false;
    }
    const QStringList lineas = ArchivoDefinicion::sinTotal(todas);
    const QStringList generales = ArchivoDefinicion::generales(lineas);
    const QString nombre = ArchivoDefinicion::valorDe(generales, QStringLiteral("NOMBRE"));
    if (nombre.isEmpty()) {
        error = ArchivoDefinicion::mensajeInvalido();
        return false;
    }
    bool okTipo = false;
    bool okTabla = false;
    bool okClasifi = false;
    // A missing key gives an empty text, which toInt refuses, so type, table and classification
    // must all be present as numbers for the file to be accepted.
    const int tipo = ArchivoDefinicion::valorDe(generales, QStringLiteral("TIPO")).trimmed().toInt(&okTipo);
    const int tabla =
        ArchivoDefinicion::valorDe(generales, QStringLiteral("TABLA")).trimmed().toInt(&okTabla);
    const int clasifi =
        ArchivoDefinicion::valorDe(generales, QStringLiteral("RE_CLASIFI")).trimmed().toInt(&okClasifi);
    if (!okTipo || !okTabla || !okClasifi) {
        error = ArchivoDefinicion::mensajeInvalido();
        return false;
    }
    DatosImportacion datos;
    datos.empresa = ArchivoDefinicion::valorDe(generales, QStringLiteral("EMPRESA"));
    datos.usuario = ArchivoDefinicion::valorDe(generales, QStringLiteral("USUARIO"));
    datos.fecha = ArchivoDefinicion::valorDe(generales, QStringLiteral("FECHA"));
    datos.nombreOriginal = nombre;
    datos.tipo = obtieneElemento(ListasFijas::lfTipoReporte, tipo);
    datos.tablaPrincipal = obtieneEntidad(tabla);
    // The prefix sets the proposed name apart from the original, which may well exist in this
    // catalogue. The callback receives datos and can change the name before it is used.
    datos.ponNombreNuevo(QStringLiteral("IMP: ") + nombre);
    datos.ponPlantilla(ArchivoDefinicion::valorDe(generales, QStringLiteral("PLANTILLA")));
    datos.clasifi = clasifi;
    datos.clasificacion = obtieneClasificacion(clasifi);
    // With no callback to confirm the data, nothing is imported.
    const bool aceptado = m_contexto.datosImport && m_contexto.datosImport(datos);
    if (!aceptado) {
        return false;
    }
    // The template travels beside the file, under a plain file name only.
    QString plantillaOrigen;
    // Checked again after the dialog, since datos may come back with another template name or with
    // the import switched off.
    const bool conPlantilla = datos.importarPlantilla && datos.plantilla != QLatin1String("NO REQUIERE") &&
                              datos.plantilla != QLatin1String("DEFAULT.QR2");
    if (conPlantilla) {
        if (!ArchivoDefinicion::esNombreSimple(datos.plantilla)) {
            dsDialogoError(
                QString::fromUtf8(kDmReportesImportacion),
                QString::fromUtf8("El nombre de la plantilla \"%1\" no es válido: debe ser un nombre de "
                                  "archivo sin carpeta")
                    .arg(datos.plantilla));
            return false;
        }
        plantillaOrigen = safeChildPath(dmReportesCarpeta(archivo), datos.plantilla);
        // A missing template does not have to stop the import. If the user goes on, the source
        // path is emptied, which later tells the last step to copy nothing.
        if (!QFileInfo::exists(plantillaOrigen)) {
            if (!dsDialogoConfirmaSiNo(
                    QString::fromUtf8(kDmReportesImportacion),
                    QString::fromUtf8("La Plantilla  '%1' No Existe,\r\n¿Desea Continuar con la "
                                      "Importación? ")
                        .arg(plantillaOrigen),
                    false)) {
                return false;
            }
            plantillaOrigen.clear();
        }
    }
    // The header: a new row of the columns that a read gives, filled from the file.
    leeDefinicion(0);
    m_editReporte.append();
    // linea is a cursor shared by all the sections: leeSeccion reads the header from it, and the
    // loop below goes on with the items from where it was left.
    int linea = ArchivoDefinicion::inicioReporte(lineas);
    ArchivoDefinicion::leeSeccion(lineas, linea, m_editReporte);
    const QString plantillaArchivo = m_editReporte.field(QStringLiteral("RE_REPORTE")).asString().trimmed();
    // The header carries its own RE_REPORTE, separate from the PLANTILLA line checked above, so it
    // needs the same test for a plain file name. The quick-print type is exempt. Cancelling drops
    // the new row and, through the header's hook, pending item changes.
    if (tipo != int(TipoReporte::trImpresionRapida) && !plantillaArchivo.isEmpty() &&
        !ArchivoDefinicion::esNombreSimple(plantillaArchivo)) {
        m_editReporte.cancel();
        dsDialogoError(
            QString::fromUtf8(kDmReportesImportacion),
            QString::fromUtf8("La plantilla \"%1\" del reporte no es válida: debe ser un nombre de "
                              "archivo sin carpeta")
                .arg(plantillaArchivo.left(100)));
        return false;
    }
    const int entidad = m_editReporte.field(QStringLiteral("RE_ENTIDAD")).asInteger();
    // The entity is tested when the application can answer; without the callback the number in the
    // file is accepted.
    if (m_contexto.existeEntidad && !m_contexto.existeEntidad(entidad)) {
        m_editReporte.cancel();
        dsDialogoError(QString::fromUtf8(kDmReportesImportacion),
                       obtieneEntidad(entidad) + QStringLiteral("\r\nEl reporte no se puede importar"));
        return false;
    }
    // These values are set after the section has been read, because the file may bring the number,
    // name and user of the report it was exported from.
    m_editReporte.field(QStringLiteral("RE_CODIGO")).setAsInteger(0);
    m_editReporte.field(QStringLiteral("RE_NOMBRE")).setAsString(datos.nombreNuevo);
    m_editReporte.field(QStringLiteral("US_CODIGO")).setAsInteger(usuario());
    // The file's classification is kept if it exists here and is not one of the two views.
    // Otherwise the report goes to the active classification, or to 0 when a view is active, and
    // the user is told which.
    if (existeClasificacion(datos.clasifi) && datos.clasifi != kClasifiFavoritos &&
        datos.clasifi != kClasifiSuscripciones) {
        m_editReporte.field(QStringLiteral("RE_CLASIFI")).setAsInteger(datos.clasifi);
    } else {
        const int activa = checaFavoritos() || checaSuscripciones() ? 0 : m_clasifActivo;
        m_editReporte.field(QStringLiteral("RE_CLASIFI")).setAsInteger(activa);
        dsDialogoInformacion(
            QString::fromUtf8(kDmReportesImportacion),
            QString::fromUtf8("La Clasificación #%1 no existe. \r\nEl reporte se importará en la "
                              "Clasificación %2")
                .arg(datos.clasifi)
                .arg(obtieneClasificacion(activa)));
    }
    m_editReporte.post();
    // The items belong to the new header, whatever report the file names.
    m_campoRep.emptyDataSet();
    // Each turn reads one item, and the loop ends because leeSeccion moves linea forward. A
    // section that does not come complete is cancelled, so it adds no item.
    while (linea < lineas.size()) {
        m_campoRep.append();
        const bool completa = ArchivoDefinicion::leeSeccion(lineas, linea, m_campoRep);
        m_campoRep.field(QStringLiteral("RE_CODIGO")).setAsInteger(0);
        if (completa) {
            m_campoRep.post();
        } else {
            m_campoRep.cancel();
        }
    }
    if (m_contexto.suscripciones != nullptr) {
        m_contexto.suscripciones->vacia();
    }
    // The outcome is judged by the header's number and not by the returned value: the row was
    // posted with 0, so a number other than 0 shows that the server stored it.
    enviaDefinicion();
    const int numero =
        m_editReporte.isEmpty() ? 0 : m_editReporte.field(QStringLiteral("RE_CODIGO")).asInteger();
    if (numero == 0) {
        return false;
    }
    if (m_reportes.isActive()) {
        // refrescaCatalogo takes the number from the open header, so the catalogue ends up on the
        // imported report.
        refrescaCatalogo();
    }
    error = nombre;
    // The template is copied last, so a refused report leaves no stray file in the templates
    // folder. The copy is skipped when source and target share a folder, and replacing a file
    // needs the user's consent.
    if (!plantillaOrigen.isEmpty()) {
        const QString dir = m_contexto.dirPlantillas ? m_contexto.dirPlantillas() : QString();
        if (!dir.isEmpty()) {
            const QString destino = safeChildPath(dir, datos.plantilla);
            if (QDir::cleanPath(QFileInfo(destino).absolutePath()) != dmReportesCarpeta(plantillaOrigen) &&
                (!QFileInfo::exists(destino) ||
                 dsDialogoConfirmaSiNo(
                     QString::fromUtf8(kDmReportesImportacion),
                     QStringLiteral("La Plantilla  '%1'  Ya Existe,\r\n¿Desea Sustituirla?").arg(destino),
                     false))) {
                dmReportesCopiaPlantilla(plantillaOrigen, destino);
            }
        }
    }
    return true;
}

} // namespace cardo

namespace cardo {

// Adds the parameter's formula to the agent as a column and keeps the index in posAgente, which is
// how evaluaParametros finds the evaluated column again.
void DmReportes::agregaSQLColumnasParam(SQLAgenteClient &agente, CampoMaster &parametro)
{
    parametro.posAgente = agente.agregaColumna(parametro.formula, false, -1, parametro.tipoCampo, 0,
                                               QString(), TipoOperacionCampo::ocAutomatico, false, -1);
}

// Sends the parameter formulas to the server and returns in valores one entry per parameter, with
// title, value and type. With muestraDialogo the user is then asked for the values, and declining
// makes the result false.
bool DmReportes::evaluaParametros(SQLAgenteClient &agente, const QList<CampoMaster *> &parametros,
                                  QString &error, OleVariant &valores, bool muestraDialogo)
{
    error.clear();
    // The array has kMaxParametros places however many parameters there are, and those past the
    // last parameter keep no value. A report without parameters gets the empty array without a
    // server call.
    valores = OleVariant::createArray(1, kMaxParametros);
    if (parametros.isEmpty()) {
        return true;
    }
    if (parametros.size() > kMaxParametros) {
        const QString nombre = m_editReporte.isActive() && !m_editReporte.isEmpty()
                                   ? m_editReporte.field(QStringLiteral("RE_NOMBRE")).asString()
                                   : QString();
        error = QString::fromUtf8("El reporte \"%1\" tiene %2 parámetros: a lo más puede tener %3")
                    .arg(nombre)
                    .arg(parametros.size())
                    .arg(kMaxParametros);
        return false;
    }
    for (CampoMaster *p : parametros) {
        agregaSQLColumnasParam(agente, *p);
    }
    bool evaluado = false;
    try {
        // The agent travels as a variant that the call may change. It is read back only after
        // success, so a failure leaves the agent with the columns as they were added.
        OleVariant alambre = agente.agenteToVariant();
        VelaParams activos;
        if (m_contexto.cargaActivosTodos) {
            m_contexto.cargaActivosTodos(activos);
        }
        activos.addBoolean(QStringLiteral("RDD_APP"), false);
        evaluado = APIClienteReporteadorDD::getSingleton().evaluaParam(empresa(), alambre,
                                                                       activos.varValues(), error);
        if (evaluado) {
            agente.variantToAgente(alambre);
        }
    } catch (const Error &e) {
        // A text already set by the call is kept, as it is closer to the cause than the
        // exception's own message.
        if (error.isEmpty()) {
            error = e.message();
        }
        evaluado = false;
    }
    if (!evaluado) {
        return false;
    }
    const QDate hoy = m_contexto.ahora ? m_contexto.ahora().toQDate() : QDate::currentDate();
    for (int i = 0; i < int(parametros.size()); ++i) {
        const CampoMaster &p = *parametros[i];
        OleVariant elemento = OleVariant::createArray(1, 3);
        const SQLColumna *columna = p.posAgente >= 0 ? agente.getColumna(p.posAgente) : nullptr;
        // Without a column the entry falls back to what the parameter declares: its unevaluated
        // formula and its own type.
        if (columna == nullptr) {
            elemento.setAt(1, p.titulo);
            elemento.setAt(2, p.formula);
            elemento.setAt(3, int(p.tipoCampo));
        } else {
            const TipoGlobal tipo = columna->tipoFormula;
            elemento.setAt(1, p.titulo);
            // For the dialog the evaluated formula is the starting value. Without it a sample of
            // the right type goes in: true, 12.5, today's date or "DUMMY", so the entry has a
            // usable value that nobody typed.
            if (muestraDialogo) {
                elemento.setAt(2, columna->formula);
            } else {
                switch (tipo) {
                case TipoGlobal::tgBooleano:
                    elemento.setAt(2, true);
                    break;
                case TipoGlobal::tgFloat:
                case TipoGlobal::tgNumero:
                    elemento.setAt(2, Currency::fromDouble(12.5));
                    break;
                case TipoGlobal::tgFecha:
                    elemento.setAt(2, DateTime::fromQDate(hoy));
                    break;
                default:
                    elemento.setAt(2, QStringLiteral("DUMMY"));
                    break;
                }
            }
            elemento.setAt(3, int(tipo));
        }
        valores.setAt(i + 1, elemento);
    }
    if (muestraDialogo) {
        return m_contexto.capturaParametros && m_contexto.capturaParametros(valores, int(parametros.size()));
    }
    return true;
}

// Empties the agent and sets its main table before evaluating, so columns from an earlier run do
// not mix with the parameters. The list holds pointers into the caller's vector, which must not be
// resized while it is in use.
bool DmReportes::evaluaParametrosCorrida(SQLAgenteClient &agente, std::vector<CampoMaster> &parametros,
                                         QString &error, OleVariant &valores, bool conDialogo)
{
    agente.clear();
    // A header being edited counts even if the set reports itself empty, which covers a new report
    // not yet posted. With no header the entity is 0.
    agente.entidad = m_editReporte.isActive() && (!m_editReporte.isEmpty() || m_editReporte.isEditing())
                         ? m_editReporte.field(QStringLiteral("RE_ENTIDAD")).asInteger()
                         : 0;
    QList<CampoMaster *> lista;
    for (CampoMaster &p : parametros) {
        lista.append(&p);
    }
    // The dialog is asked for only if there are parameters and a callback to show it. Otherwise
    // the sample values are used, whereas evaluaParametros would return false for a missing
    // callback.
    return evaluaParametros(agente, lista, error, valores,
                            conDialogo && !parametros.empty() && bool(m_contexto.capturaParametros));
}

// Asks the server to run the agent's query and leaves the rows in m_resultados, standing on the
// first. False means that no rows came back: error then holds the server's text, if it gave one.
bool DmReportes::construyeSQL(SQLAgenteClient &agente, QString &error, const QString &filtroFormula,
                              const QString &filtroDescrip, VelaParams &parametros, bool generaBitacora,
                              bool hayImagenes)
{
    error.clear();
    OleVariant alambre = agente.agenteToVariant();
    // Work goes on in a copy, so the caller's parameters stay as they were when the query brings
    // nothing.
    VelaParams enviados = parametros;
    if (m_contexto.cargaActivosTodos) {
        m_contexto.cargaActivosTodos(enviados);
    }
    const bool soloTotales = m_editReporte.isActive() && !m_editReporte.isEmpty() &&
                             m_editReporte.field(QStringLiteral("RE_SOLOT")).asString() == QLatin1String("S");
    if (m_editReporte.isActive() && !m_editReporte.isEmpty()) {
        agregaParametrosReporte(m_editReporte, nullptr, enviados, filtroFormula, filtroDescrip, soloTotales,
                                verConfidencial(), generaBitacora, hayImagenes);
    }
    m_resultados.close();
    OleVariant valores = enviados.varValues();
    m_resultados.setData(
        APIClienteReporteadorDD::getSingleton().generaSQL(empresa(), alambre, valores, error).toByteArray());
    if (m_resultados.isEmpty()) {
        return false;
    }
    agente.variantToAgente(alambre);
    // Rows of a totals-only report keep the order in which the server sent them.
    if (!soloTotales) {
        agente.ordenaDataset(m_resultados);
    }
    // The names added for the call are handed over together with the values that came back.
    // procesaResultados needs both, as it looks for its folder and column settings by name.
    parametros = enviados;
    parametros.setVarValues(valores);
    procesaResultados(parametros);
    m_resultados.first();
    return true;
}

namespace {

// Matches one to eight unaccented letters or digits, so "CV" and "pdf" pass, while "a/b", "x.y"
// and an empty text do not. It is built once and shared by later calls.
const QRegularExpression &dmRepClaveArchivo()
{
    static const QRegularExpression clave(QStringLiteral("^[A-Za-z0-9]{1,8}$"));
    return clave;
}

// An absent parameter gives an empty text, so an absent file kind is then refused by the pattern
// above.
QString dmRepParametro(const VelaParams &parametros, const char *nombre)
{
    const int i = parametros.indexOf(QString::fromLatin1(nombre));
    return i >= 0 ? parametros.at(i).value.toString() : QString();
}

} // namespace

// Pictures and documents are two separate passes, each of which does nothing when its folder
// parameter is absent.
void DmReportes::procesaResultados(const VelaParams &parametros)
{
    grabaArchivosEmpleado(parametros, false);
    grabaArchivosEmpleado(parametros, true);
}

// Saves a file for each row's employee and replaces the employee number in that column with the
// file's path. All settings are checked before the first row is touched, so a wrong folder or
// column raises an error with the results still whole.
void DmReportes::grabaArchivosEmpleado(const VelaParams &parametros, bool documentos)
{
    const char *const miembroCarpeta = documentos ? "GRABA_DOCUMENTO_DISCO" : "GRABA_IMAGEN_DISCO";
    if (parametros.indexOf(QString::fromLatin1(miembroCarpeta)) < 0) {
        return;
    }
    const QString carpeta = dmRepParametro(parametros, miembroCarpeta);
    const int columna =
        dmRepParametro(parametros, documentos ? "COL_DOCUMENTO_DISCO" : "COL_IMAGEN_DISCO").toInt();
    const QString tipo =
        dmRepParametro(parametros, documentos ? "TIPO_DOCUMENTO_DISCO" : "TIPO_IMAGEN_DISCO");
    const QString que = documentos ? QStringLiteral("documentos") : QStringLiteral("imágenes");
    // The kind and the extension go into file names: letters and digits only.
    if (!dmRepClaveArchivo().match(tipo).hasMatch()) {
        throw Error(
            QString::fromUtf8("El tipo de %1 \"%2\" no es válido: debe tener de 1 a 8 letras o dígitos")
                .arg(que, tipo.left(20)));
    }
    if (carpeta.trimmed().isEmpty() || !QFileInfo(carpeta).isDir()) {
        throw Error(QString::fromUtf8("La carpeta \"%1\" para grabar %2 no existe").arg(carpeta, que));
    }
    // The column is an index counted from 0 among the fields of the results, so it has to be below
    // fieldCount.
    if (columna < 0 || columna >= m_resultados.fieldCount()) {
        throw Error(QString::fromUtf8("La columna %1 para grabar %2 no está en los resultados")
                        .arg(columna)
                        .arg(que));
    }
    Field &campo = m_resultados.fieldAt(columna);
    const ClientDataSet::ControlsDisabled sinControles(m_resultados);
    // Runs on errors too: the rows already changed become base data instead of pending changes,
    // and the cursor goes back to the first row. Files written before the error stay on disk.
    const auto alTerminar = qScopeGuard([this] {
        m_resultados.mergeChangeLog();
        m_resultados.first();
    });
    for (m_resultados.first(); !m_resultados.eof(); m_resultados.next()) {
        // The column still holds the employee number at this point. A number of 0 or less brings
        // no file, and the column ends up empty.
        const int numero = campo.asInteger();
        QString ruta;
        if (numero > 0) {
            QString nombre;
            QByteArray bytes;
            if (documentos) {
                QString extension;
                // The call also returns the document's extension, which becomes part of the file
                // name and so must pass the same pattern as the kind. It is tested only when a
                // document came back.
                m_blobs.setData(APIClienteReporteadorDD::getSingleton()
                                    .getDocumento(empresa(), numero, tipo, extension)
                                    .toByteArray());
                const Field *blob = m_blobs.findField(QStringLiteral("DO_BLOB"));
                if (blob != nullptr && !m_blobs.isEmpty() && !blob->isNull()) {
                    if (!dmRepClaveArchivo().match(extension).hasMatch()) {
                        throw Error(QString::fromUtf8(
                                        "La extensión \"%1\" del documento del empleado %2 no es válida")
                                        .arg(extension.left(20))
                                        .arg(numero));
                    }
                    // Employee 120 with kind "CV" and extension "pdf" gives "120_CV.pdf", so
                    // documents of different kinds do not overwrite each other in one folder.
                    nombre = QStringLiteral("%1_%2.%3").arg(numero).arg(tipo, extension);
                    bytes = blob->asBytes();
                }
            } else {
                m_blobs.setData(
                    APIClienteReporteadorDD::getSingleton().getFoto(empresa(), numero, tipo).toByteArray());
                const Field *blob = m_blobs.findField(QStringLiteral("CampoBlob"));
                if (blob != nullptr && !m_blobs.isEmpty() && !blob->isNull()) {
                    // The picture's name has no kind in it: employee 120 gives "120.jpg", so
                    // saving another kind of picture to the same folder replaces the file.
                    nombre = QStringLiteral("%1.jpg").arg(numero);
                    bytes = blob->asBytes();
                }
            }
            // The name doubles as the sign that a file was received; while it is empty nothing is
            // written and the path stays blank.
            if (!nombre.isEmpty()) {
                ruta = safeChildPath(carpeta, nombre);
                writeFileAtomically(ruta, bytes);
            }
        }
        m_resultados.edit();
        // Each backslash in the stored path is doubled, so "C:\fotos\120.jpg" is kept as
        // "C:\\fotos\\120.jpg". The replacement works on a copy because replace changes the string
        // it is called on.
        campo.setAsString(QString(ruta).replace(QLatin1Char('\\'), QStringLiteral("\\\\")));
        m_resultados.post();
    }
}

} // namespace cardo
