/*
 * Builds the stamping module's data sets from one table, keeps them in a map by name and hooks
 * their load, validate, save and delete behaviour to the server through callbacks. Screens reach a
 * data set through dataSet() or lookup(); its handlers then call the catalogue or system API with
 * the session's company record where the call needs it. Accounts are saved through their send
 * handler, while a legal entity is saved as soon as its row is posted. The constructor's order
 * matters, because each connecting step looks up data sets that creaDataSets() must already have
 * made. Refused rows leave as a DataSetError raised before the post.
 */
#include "timbrado/dm_timbrado.h"

#include "foundation/data_set_dialogs.h"
#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "foundation/silent_abort.h"
#include "server_api/consultas/api_cliente_consultas.h"
#include "server_api/timbradocatalogos/api_cliente_timbrado_catalogos.h"
#include "server_api/timbradonomina/api_cliente_timbrado_nomina.h"
#include "server_api/timbradosistema/api_cliente_timbrado_sistema.h"

#include <QScopeGuard>

namespace cardo {

namespace {

// The module's data sets: name, whether a lookup (with its name, key and description).
struct DataSetTimbrado
{
    // The component name, which is also the key in the module's map. The other three stay null for
    // a plain data set; lookupName alone decides which class is created.
    const char *nombre;
    const char *lookupName = nullptr;
    const char *llave = nullptr;
    const char *descripcion = nullptr;
};

// The row order is the order nombresDataSets() gives. A name asked for through lookup() must have
// its lookup name filled here.
const DataSetTimbrado kDataSetsTimbrado[] = {
    {"cdsRSocial", "Catálogo de razones sociales", "RS_CODIGO", "RS_NOMBRE"},
    {"cdsCuentasQuorix", "Cuentas de Timbrado", "CT_CODIGO", "CT_DESCRIP"},
    {"cdsTiposSAT", "Tipo de Percepción/Deducción", "TB_CODIGO", "TB_ELEMENT"},
    {"cdsEmpleadoLookUpTimbrado", "Empleados", "CB_CODIGO", "PRETTYNAME"},
    {"cdsPeriodosAfectados"},
    {"cdsPeriodosAfectadosTotal"},
    {"cdsPeriodosTimbrar"},
    {"cdsPeriodosCancelar"},
    {"cdsPeriodosRecibos"},
    {"cdsRecibosTimbrar"},
    {"cdsRecibosDetalleTimbrar"},
    {"cdsRecibosIncapacidades"},
    {"cdsRecibosTiempoExtra"},
    {"cdsRecibosSubContratos"},
    {"cdsEmpleadosTimbrar"},
    {"cdsNominasXYear"},
    {"cdsNominasXYearAProcesar"},
    {"cdsErroresGeneral"},
    {"cdsPeriodosXMesYear"},
    {"cdsPeriodosXMesYearAProcesar"},
    {"cdsTimbradoConciliaGetPeriodos"},
    {"cdsEmpleadosConciliarTimbrado"},
    {"cdsSaldoTimbrado"},
    {"cdsSaldoTimbradoDetalle"},
    {"cdsListasTimbrado"},
    {"cdsAuditoriaConceptosTimbradoXML"},
    {"cdsPruebasFacturas"},
    {"cdsPruebasAvisos"},
    {"cdsPruebasFErrores"},
    {"cdsPruebasAdvertencias"},
    {"cdsArchivosDescargados"},
    {"cdsAscii"},
    {"cdsIncapacidades"},
    {"cdsResultados"},
    {"cdsNominaFiltrar"},
    {"cdsFoliosFiscalesPendientes"},
    {"cdsCambiosConceptos"},
    {"cdsImpotConfConcepto"},
    {"cdsDetalleConciliacionTimbrado"},
};

const QString kCuentaCodigoVacio = QStringLiteral("Código no puede quedar vacío");
const QString kCuentaPasswordVacio = QStringLiteral("Contraseña no puede quedar vacía");
const QString kCuentaPasswordInvalido = QStringLiteral("Contraseña es inválida");
const QString kCuentaIdInvalido = QStringLiteral("Cuenta ID debe ser un número mayor a 0");
const QString kCuentaTitulo = QStringLiteral("Cuenta de Timbrado");
const QString kCuentaConContribuyentes = QStringLiteral(
    "No es posible borrar, existen contribuyentes registrados a esta cuenta en el Sistema de Timbrado.");
const QString kCuentaConfirmaBorrar = QStringLiteral("¿Desea borrar este registro de Cuenta de Timbrado? ");
const QString kRazonCodigoVacio = QStringLiteral("El Código No Puede Quedar Vacío");
const QString kRazonSubsidio =
    QStringLiteral("¡ La Proporción Del Subsidio Acreditable Debe De Ser Un Valor Entre 0 - 1 !");
const QString kRazonSelloSinValidar =
    QStringLiteral("Los archivos del SAT no han sido validados correctamente.\r\n"
                   "Favor de volver a indicarlos y validarlos");

// Refuses a post with the message, the focus first on the field when it is given.
[[noreturn]] void rechazaRenglon(Field *campo, const QString &mensaje)
{
    // The focus moves before the throw, since nothing after the throw runs; callers pass null when
    // no field is to take it.
    if (campo != nullptr) {
        campo->focusControl();
    }
    throw DataSetError(mensaje);
}

// Makes an SQL text literal: each single quote is doubled before the outer ones are added, so AB'1
// becomes 'AB''1' and the quote does not end the literal early.
QString comillas(const QString &texto)
{
    QString doble = texto;
    doble.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("'%1'").arg(doble);
}

} // namespace

DmTimbrado::DmTimbrado(ContextoTimbrado contexto, QObject *parent)
    : QObject(parent)
    , m_ctx(std::move(contexto))
{
    // Must come first: the steps below fetch their data sets by name, and dataSet() raises an
    // Error for a name not yet in the map.
    creaDataSets();
    conectaCuentas();
    conectaRazonesSociales();
    conectaCampos();
    conectaPeriodos();
    conectaEmpleados();
}

DmTimbrado::~DmTimbrado() = default;

void DmTimbrado::creaDataSets()
{
    for (const DataSetTimbrado &d : kDataSetsTimbrado) {
        std::unique_ptr<VelaClientDataSet> ds;
        // The kind is fixed at creation, because lookup() later casts to VelaLookupDataSet without
        // checking.
        if (d.lookupName != nullptr) {
            auto lookup = std::make_unique<VelaLookupDataSet>();
            lookup->setLookupName(QString::fromUtf8(d.lookupName));
            lookup->setLookupKeyField(QString::fromLatin1(d.llave));
            lookup->setLookupDescriptionField(QString::fromLatin1(d.descripcion));
            ds = std::move(lookup);
        } else {
            ds = std::make_unique<VelaClientDataSet>();
        }
        ds->setName(QString::fromLatin1(d.nombre));
        ds->setOwnerName(QStringLiteral("dmTimbrado"));
        m_dataSets.emplace(QString::fromLatin1(d.nombre), std::move(ds));
    }
    // These two data sets get their columns here instead of from a server packet; conectaCampos()
    // creates them afterwards from these definitions.
    VelaClientDataSet &archivos = cdsArchivosDescargados();
    archivos.addFieldDef({.name = QStringLiteral("TIPO"), .type = FieldType::String, .size = 50});
    archivos.addFieldDef({.name = QStringLiteral("GRUPO"), .type = FieldType::String, .size = 50});
    archivos.addFieldDef({.name = QStringLiteral("ARCHIVO"), .type = FieldType::String, .size = 255});
    archivos.addFieldDef({.name = QStringLiteral("PERIODO_NUMERO"), .type = FieldType::Integer});
    cdsAscii().addFieldDef({.name = QStringLiteral("Renglon"), .type = FieldType::String, .size = 1024});
}

VelaClientDataSet &DmTimbrado::dataSet(const QString &nombre)
{
    const auto it = m_dataSets.find(nombre);
    if (it == m_dataSets.end()) {
        // Reached through a misspelt name or one missing from the table; the name goes in the
        // message so the wrong call can be found.
        throw Error(QStringLiteral("El módulo de timbrado no tiene el conjunto de datos %1").arg(nombre));
    }
    return *it->second;
}

QStringList DmTimbrado::nombresDataSets() const
{
    QStringList nombres;
    for (const DataSetTimbrado &d : kDataSetsTimbrado) {
        nombres << QString::fromLatin1(d.nombre);
    }
    return nombres;
}

VelaLookupDataSet &DmTimbrado::lookup(const QString &nombre)
{
    // An unchecked cast, valid only for names whose table row has a lookup name. For a plain data
    // set it would be undefined behaviour, so use dataSet() for those.
    return static_cast<VelaLookupDataSet &>(dataSet(nombre));
}

const APIClienteTimbradoCatalogos &DmTimbrado::serverCatalogosTimbrado() const
{
    return APIClienteTimbradoCatalogos::getSingleton();
}

const APIClienteTimbradoSistema &DmTimbrado::serverSistemaTimbrado() const
{
    return APIClienteTimbradoSistema::getSingleton();
}

const APIClienteTimbradoNomina &DmTimbrado::serverNominaTimbrado() const
{
    return APIClienteTimbradoNomina::getSingleton();
}

void DmTimbrado::escribeBitacoraCARDO(const QString &sError, const QString &sDetalle)
{
    // The parameters are built outside the try, so only an Error from the server call is
    // swallowed; one raised while preparing the text still reaches the caller.
    VelaParams params;
    params.addString(QStringLiteral("Titulo"), QStringLiteral("Timbrado - ") + sError);
    params.addMemo(QStringLiteral("Descripcion"), quitaPasswordBitacora(sDetalle));
    try {
        serverSistemaTimbrado().crearBitacora(m_ctx.empresa(), 2, params.varValues());
    } catch (const Error &) {
        // The log is a help for the support; a stamping run does not stop because it failed.
    }
}

QByteArray DmTimbrado::consultaGeneral(const QString &sql, const QString &prefijoError) const
{
    try {
        return APIClienteConsultas::getSingleton().getQueryGral(m_ctx.empresa(), sql, false).toByteArray();
    } catch (const Error &e) {
        // Replaces the server's Error with a DataSetError whose text starts with the caller's
        // prefix, so the user sees which query failed.
        throw DataSetError(QStringLiteral("%1: %2").arg(prefijoError, e.message()));
    }
}

int DmTimbrado::getCountContribuyentes()
{
    VelaLookupDataSet &cuentas = cdsCuentasQuorix();
    // With the accounts closed or empty there is no current row to read, so the code stays empty
    // and the query still runs with it.
    const QString codigo = cuentas.isActive() && !cuentas.isEmpty()
                               ? cuentas.field(QStringLiteral("CT_CODIGO")).asString()
                               : QString();
    try {
        ClientDataSet resultado;
        // Only entities with a contributor number count: if an account has two entities with
        // RS_CONTID 15 and 0, the result is 1.
        resultado.setData(
            consultaGeneral(QStringLiteral("select count(*) as CUANTOS from RSOCIAL where CT_CODIGO = %1 and "
                                           "RS_CONTID > 0  ")
                                .arg(comillas(codigo)),
                            QStringLiteral("Error al consultar contribuyentes")));
        if (resultado.isEmpty()) {
            return 0;
        }
        resultado.first();
        return resultado.field(QStringLiteral("CUANTOS")).asInteger();
    } catch (const Error &) {
        // A failure gives 9999 instead of 0, because 0 would tell the delete handler that the
        // account is free to go.
        return kContribuyentesDesconocidos;
    }
}

QString DmTimbrado::escribeEncabezado(int contribuyente, int transaccion, bool inicio)
{
    // The cardo:: prefix is required: inside the class the member of the same name hides the free
    // function that does the work.
    return cardo::escribeEncabezado(cdsCuentasQuorix(), cdsRSocial(), m_ctx.usuario(), contribuyente,
                                    transaccion, inicio);
}

QString DmTimbrado::escribeEncabezadoCorto(int contribuyente, int transaccion)
{
    return cardo::escribeEncabezadoCorto(cdsCuentasQuorix(), cdsRSocial(), m_ctx.usuario(), contribuyente,
                                         transaccion);
}

void DmTimbrado::conectaCuentas()
{
    VelaLookupDataSet &cuentas = cdsCuentasQuorix();
    cuentas.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(serverSistemaTimbrado().getCuentasTimbrado().toByteArray());
    };
    cuentas.alEnviarDatos = [this](VelaClientDataSet &ds) {
        // Comes before the change count, so that a row still being edited can be part of what is
        // sent.
        ds.postData();
        if (ds.changeCount() > 0) {
            int errores = 0;
            // The error count is not read here; the server's returned packet goes to
            // reconciliar(), and refused rows are handled by onReconcileError.
            ds.reconciliar(serverSistemaTimbrado().grabaCuentasTimbrado(ds.deltaNull(), errores));
        }
    };
    // The password is never shown readable: every grid and lookup of the accounts shows it masked,
    // while its edit text stays the value, which only a masked edit control shows.
    cuentas.alCrearCampos = [](VelaClientDataSet &ds) {
        if (Field *password = ds.findField(QStringLiteral("CT_PASSWRD"))) {
            password->events().onGetText = [](const Field &f, bool display) {
                // The mask has a fixed eight characters, so it does not reveal the password's
                // length; an empty password shows as empty, which tells the user that none is set.
                return display ? (f.asString().isEmpty() ? QString() : QStringLiteral("********"))
                               : f.asString();
            };
        }
    };
    // The checks run in order and the first failure ends the post, so one message appears at a
    // time: code, password, the password obtained from the stored text, then the account ID.
    cuentas.events().beforePost = [](ClientDataSet &ds) {
        Field &codigo = ds.field(QStringLiteral("CT_CODIGO"));
        Field &password = ds.field(QStringLiteral("CT_PASSWRD"));
        Field &id = ds.field(QStringLiteral("CT_ID"));
        if (codigo.asString().trimmed().isEmpty()) {
            rechazaRenglon(&codigo, kCuentaCodigoVacio);
        }
        if (password.asString().trimmed().isEmpty()) {
            rechazaRenglon(&password, kCuentaPasswordVacio);
        }
        // A text that is not blank can still yield a blank password once obtienePasswordCuenta()
        // has read it; this case has its own message and moves no focus.
        if (obtienePasswordCuenta(password.asString()).trimmed().isEmpty()) {
            rechazaRenglon(nullptr, kCuentaPasswordInvalido);
        }
        if (id.asInteger() < 1) {
            rechazaRenglon(&id, kCuentaIdInvalido);
        }
    };
    cuentas.onGetRights = [this](VelaClientDataSet &, int derecho, bool &tiene) {
        // Without a rights callback in the context the answer is false, so every right is denied.
        tiene = m_ctx.tieneDerecho && m_ctx.tieneDerecho(kDerechoCuentasTimbrado, derecho);
    };
    cuentas.alModificar = [this](VelaClientDataSet &ds) {
        if (m_ctx.abreEdicionCuenta) {
            m_ctx.abreEdicionCuenta(ds);
        }
    };
    cuentas.alBorrar = [this](VelaClientDataSet &ds) {
        // A failed count also lands here, since 9999 is above 0: the account stays until its
        // entities can be counted.
        if (getCountContribuyentes() > 0) {
            dsDialogoAdvertencia(kCuentaTitulo, kCuentaConContribuyentes);
            return;
        }
        if (dsDialogoAtencion(kCuentaConfirmaBorrar)) {
            ds.deleteRecord();
        }
    };
    // A confirmed deletion is sent at once, without a separate save. The cast holds because this
    // handler is attached only to the accounts, which creaDataSets() made as a VelaClientDataSet
    // descendant.
    cuentas.events().afterDelete = [](ClientDataSet &ds) { static_cast<VelaClientDataSet &>(ds).enviar(); };
    cuentas.events().onReconcileError = reconciliaErrorGeneral;
}

bool DmTimbrado::grabaRazonesSociales()
{
    VelaLookupDataSet &razones = cdsRSocial();
    // Nothing pending counts as success, with no server call and no refresh notice.
    if (razones.changeCount() <= 0) {
        return true;
    }
    // Keeps afterPost from starting a second save if a row is posted while this one runs. The
    // scope guard lowers the flag on every exit, including an exception from the server; otherwise
    // later posts would no longer save.
    m_grabandoRazones = true;
    const auto fin = qScopeGuard([this] { m_grabandoRazones = false; });
    int errores = 0;
    const bool grabado = razones.reconciliar(serverCatalogosTimbrado().grabaCatalogoRazonesSociales(
        m_ctx.empresa(), kCatalogoRazonesSociales, razones.deltaNull(), errores,
        m_parametrosRazonSocial.varValues()));
    // The shell is told to refresh only when no row was refused.
    if (grabado && m_ctx.setDataChange) {
        m_ctx.setDataChange(kEntidadRazonesSociales);
    }
    return grabado;
}

void DmTimbrado::conectaRazonesSociales()
{
    VelaLookupDataSet &razones = cdsRSocial();
    razones.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(serverCatalogosTimbrado().getRSocial(m_ctx.empresa()).toByteArray());
    };
    razones.events().beforePost = [](ClientDataSet &ds) {
        if (ds.field(QStringLiteral("RS_CODIGO")).asString().trimmed().isEmpty()) {
            rechazaRenglon(nullptr, kRazonCodigoVacio);
        }
        const double subsidio = ds.field(QStringLiteral("RS_SUBSID")).asFloat();
        // Both ends are allowed: 0 and 1 pass, while 1.01 and -0.01 are refused.
        if (subsidio > 1 || subsidio < 0) {
            rechazaRenglon(nullptr, kRazonSubsidio);
        }
        const auto texto = [&ds](const char *campo) { return ds.field(QLatin1String(campo)).asString(); };
        if (texto("RS_SELLO") == QLatin1String("S")) {
            // The server never sends a stored private key; RS_LLAVE says that it keeps one.
            const Field *llave = ds.findField(QStringLiteral("RS_LLAVE"));
            const bool llaveGuardada = llave != nullptr && llave->asString() == QLatin1String("S");
            // The public key is always needed with the seal on. A blank private key passes only
            // when RS_LLAVE is "S", so an entity can be edited without indicating its key again.
            if (texto("RS_KEY_PU").trimmed().isEmpty() ||
                (texto("RS_KEY_PR").trimmed().isEmpty() && !llaveGuardada)) {
                rechazaRenglon(nullptr, kRazonSelloSinValidar);
            }
            return;
        }
        // Without the seal, the certificate data and both keys are wiped within the same post, so
        // turning the seal off leaves none of them in the row. The certificate and keys take a
        // single space, which the trimmed key checks above treat as blank.
        ds.field(QStringLiteral("RS_CERT")).setAsString(QStringLiteral(" "));
        ds.field(QStringLiteral("RS_SERIAL")).setAsString(QString());
        ds.field(QStringLiteral("RS_ISSUETO")).setAsString(QString());
        ds.field(QStringLiteral("RS_ISSUEBY")).setAsString(QString());
        ds.field(QStringLiteral("RS_VAL_INI")).setAsDateTime(DateTime());
        ds.field(QStringLiteral("RS_VAL_FIN")).setAsDateTime(DateTime());
        ds.field(QStringLiteral("RS_KEY_PU")).setAsString(QStringLiteral(" "));
        ds.field(QStringLiteral("RS_KEY_PR")).setAsString(QStringLiteral(" "));
    };
    razones.events().afterPost = [this](ClientDataSet &) {
        // Each post of a legal entity saves straight away, except for those made while a save is
        // already running.
        if (!m_grabandoRazones) {
            grabaRazonesSociales();
        }
    };
    razones.alEnviarDatos = [this](VelaClientDataSet &ds) {
        // Posting fires afterPost, which already saves; the call below covers changes pending with
        // no row in edit and returns at once when none are left.
        if (ds.isEditing()) {
            ds.post();
        }
        grabaRazonesSociales();
    };
    // Every right is answered with false, whatever the user's own rights are.
    razones.onGetRights = [](VelaClientDataSet &, int, bool &tiene) { tiene = false; };
    razones.events().onReconcileError = reconciliaErrorGeneral;

    cdsTiposSAT().events().beforePost = [](ClientDataSet &ds) {
        Field &codigo = ds.field(QStringLiteral("TB_CODIGO"));
        if (codigo.asString().trimmed().isEmpty()) {
            rechazaRenglon(&codigo, kCuentaCodigoVacio);
        }
    };
}

void DmTimbrado::conectaCampos()
{
    // Reads just list 600, ordered by value, each time the data set is loaded.
    cdsListasTimbrado().alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(consultaGeneral(
            QStringLiteral(
                "select  TimListas.TL_IDLISTA as ID, TimListas.TL_VALOR as Valor, TimListas.TL_DESCRIP "
                "AS Descripcion from TimListas where TL_IDLISTA = 600  order by TimListas.TL_VALOR"),
            QStringLiteral("Error al consultar listas de timbrado")));
    };
    // Needs the field definitions added in creaDataSets(), so this step cannot run before it. Both
    // data sets start empty and ready to be filled locally.
    cdsArchivosDescargados().createDataSet();
    cdsAscii().createDataSet();
}

} // namespace cardo
