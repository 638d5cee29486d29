/*
 * Keeps the client's copies of the system tables (companies, devices, kiosk carousels, additional
 * fields and confidentiality levels) and exchanges them with the server. The constructor makes no
 * request; it installs the handlers that load a data set, check its rows and send its changes.
 * Saving generally means sending the change log and reconciling the answer with the local rows.
 * Additional groups and fields form a pair: the handlers of m_gruposAdic load and save both, so
 * m_camposAdic is filled by connecting the groups. The two descargar methods write an edited model
 * back into that pair but do not send it.
 */
#include "settings/datos_sistema.h"

#include "foundation/data_set_error.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/reconcile_messages.h"
#include "foundation/shell_tools.h"
#include "foundation/silent_abort.h"
#include "server_api/kiosco/api_cliente_kiosco.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace cardo {

static const char *const kDatosSistemaRefrescar =
    "El valor de Refrescar sólo puede ser '%1' ó '%2' mayúsculas";
static const char *const kDatosSistemaMisDatos = "MDATOS";
static constexpr int kDatosSistemaTablaCarruseles = 18;
static constexpr int kDatosSistemaMaxPaginas = 2;
static const char *const kDatosSistemaPaginaWeb = "La página web debe ser una dirección http:// o https://";
static const char *const kDatosSistemaDireccionRaiz =
    "La dirección raíz debe ser una dirección http:// o https://";

// The kiosk shows only web pages: an address is an http or https link, or none.
static bool datosSistemaEsDireccion(const QString &texto)
{
    // Spaces around the address are dropped for the check alone; the caller keeps the text as it
    // was typed. StrictMode leaves a malformed address invalid, where the default mode would try
    // to correct it.
    const QString direccion = texto.trimmed();
    return direccion.isEmpty() || esLigaWeb(QUrl(direccion, QUrl::StrictMode));
}

DatosSistema::DatosSistema(ContextoSistema contexto)
    : m_contexto(std::move(contexto))
{
    const auto nombra = [](VelaClientDataSet &ds, const char *nombre) {
        ds.setName(QString::fromLatin1(nombre));
        ds.setOwnerName(QStringLiteral("dmSistema"));
        // The data sets named here share one handler for rows the server refuses, so such errors
        // are treated alike across the tables.
        ds.events().onReconcileError = [](ClientDataSet &row, UpdateKind kind, const ReconcileError &error) {
            return reconciliaErrorGeneral(row, kind, error);
        };
    };
    nombra(m_empresas, "cdsEmpresas");
    nombra(m_dispositivos, "cdsSistLstDispositivos");
    nombra(m_disponibles, "cdsLstDispDisponibles");
    nombra(m_asignados, "cdsLstDispAsignados");
    nombra(m_carruseles, "cdsCarruseles");
    nombra(m_carruselesInfo, "cdsCarruselesInfo");
    nombra(m_gruposAdic, "cdsGruposAdic");
    nombra(m_camposAdic, "cdsCamposAdic");
    nombra(m_nivel0, "cdsNivel0");

    m_empresas.setLookupName(QStringLiteral("Empresas"));
    m_empresas.setLookupKeyField(QStringLiteral("CM_CODIGO"));
    m_empresas.setLookupDescriptionField(QStringLiteral("CM_NOMBRE"));
    m_empresas.alAdquirirDatos = [](VelaClientDataSet &ds) {
        ds.setData(APIClienteSistema::getSingleton().getEmpresas(0, 0).toByteArray());
    };
    instalaDispositivos();
    instalaCarruseles();
    instalaAdicionales();
    instalaNivel0();
}

// ---- Devices ----

void DatosSistema::instalaDispositivos()
{
    m_dispositivos.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        ds.setData(
            APIClienteSistema::getSingleton().getSistLstDispositivos(m_contexto.empresa()).toByteArray());
        ds.setIndexFieldNames(QStringLiteral("DI_NOMBRE"));
    };
}

// One request returns both lists, which keeps the available and the assigned devices consistent
// with each other. grabaDispxCom later works on the assigned rows loaded here.
void DatosSistema::getListaDispositivos()
{
    OleVariant disponibles;
    OleVariant asignados;
    APIClienteSistema::getSingleton().getGlobalLstDispositivos(m_contexto.empresa(), disponibles, asignados);
    m_disponibles.setData(disponibles.toByteArray());
    m_asignados.setData(asignados.toByteArray());
}

// Starts a new list of assignments. llenacdsLstDispAsignados only appends, so without this call
// the lines of an earlier save would be assigned again.
void DatosSistema::preparaListaDispxCom()
{
    m_porAsignar.clear();
}

void DatosSistema::llenacdsLstDispAsignados(const QList<std::pair<QString, int>> &lineas)
{
    for (const auto &[linea, tipo] : lineas) {
        // The device name is the part before the first equals sign: "RELOJ1=Entrada" with type 2
        // is kept as the pair RELOJ1 and 2. A line without the sign gives an empty name.
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        m_porAsignar.append({igual < 0 ? QString() : linea.left(igual), tipo});
    }
}

void DatosSistema::grabaDispxCom()
{
    // The assigned devices become the lines given since preparaListaDispxCom. A device that stays
    // assigned keeps its row: a deletion and an insertion of one key in the same save would let
    // the server refuse the insertion after applying the deletion.
    VelaClientDataSet &ds = m_asignados;
    // A row still being edited is posted first, so that it takes part in the comparison.
    ds.postData();
    const bool filtrado = ds.isFiltered();
    // The walk has to see the rows that a filter hides; otherwise a hidden device that is already
    // assigned would count as missing and be inserted a second time. The filter is put back before
    // the save.
    ds.setFiltered(false);
    // Works on a copy, which the walk reduces to the devices that have no row yet.
    QList<std::pair<QString, int>> faltan = m_porAsignar;
    ds.first();
    while (!ds.eof()) {
        const std::pair<QString, int> fila{ds.field(QStringLiteral("DI_NOMBRE")).asString(),
                                           ds.field(QStringLiteral("DI_TIPO")).asInteger()};
        // Name and type must both match. With rows A and B and lines B and C, A is deleted, B is
        // kept and struck off, and C is appended below. removeOne strikes off one entry at a time,
        // so a repeated row needs a repeated line to stay.
        if (faltan.removeOne(fila)) {
            ds.next();
        } else {
            // Deleting brings the following row under the cursor, so calling next here would skip
            // one.
            ds.deleteRecord();
        }
    }
    for (const auto &[nombre, tipo] : faltan) {
        ds.append();
        ds.field(QStringLiteral("CM_CODIGO")).setAsString(m_contexto.codigoEmpresa());
        ds.field(QStringLiteral("DI_NOMBRE")).setAsString(nombre);
        ds.field(QStringLiteral("DI_TIPO")).setAsInteger(tipo);
        ds.post();
    }
    ds.setFiltered(filtrado);
    int errores = 0;
    const OleVariant resultado = APIClienteSistema::getSingleton().grabaGlobalLstDispositivos(
        m_contexto.empresa(), ds.deltaNull(), errores);
    ds.reconciliar(resultado);
}

// ---- Kiosk carousels ----

void DatosSistema::instalaCarruseles()
{
    m_carruseles.setLookupName(QStringLiteral("Carruseles"));
    m_carruseles.setLookupKeyField(QStringLiteral("KW_CODIGO"));
    m_carruseles.setLookupDescriptionField(QStringLiteral("KW_NOMBRE"));
    m_carruseles.alAdquirirDatos = [](VelaClientDataSet &ds) {
        ds.setData(APIClienteKiosco::getSingleton().getTabla(kDatosSistemaTablaCarruseles).toByteArray());
        ds.setIndexFieldNames(QStringLiteral("KW_CODIGO"));
    };
    m_carruselesInfo.alAdquirirDatos = [](VelaClientDataSet &ds) {
        // The pages are always those of the one self-service carousel, whichever carousel row is
        // current.
        ds.setData(APIClienteKiosco::getSingleton()
                       .getCarruselesInfo(QString::fromLatin1(kDatosSistemaMisDatos))
                       .toByteArray());
        ds.setIndexFieldNames(QStringLiteral("KI_ORDEN"));
    };
    m_carruselesInfo.events().beforeInsert = [this](ClientDataSet &ds) {
        // A carousel that came with more pages keeps them, and takes no more.
        if (ds.recordCount() >= kDatosSistemaMaxPaginas) {
            // Raising before the insertion stops it while no new row exists yet, so there is
            // nothing to undo.
            throw SilentAbort();
        }
        // The next order is worked out here and not in onNewRecord because the loop moves the
        // cursor, which must not happen once the new row is open. Orders 1 and 4 give 5, and an
        // empty list gives 1.
        m_siguienteOrden = 1;
        for (ds.first(); !ds.eof(); ds.next()) {
            m_siguienteOrden =
                std::max(m_siguienteOrden, ds.field(QStringLiteral("KI_ORDEN")).asInteger() + 1);
        }
    };
    // A new page goes after the others, in the self-service carousel; its order is not typed.
    m_carruselesInfo.events().onNewRecord = [this](ClientDataSet &ds) {
        Field &orden = ds.field(QStringLiteral("KI_ORDEN"));
        const bool soloLectura = orden.isReadOnly();
        // The field may be read-only for the user, so the mark is lifted for this one assignment
        // and then put back as it was.
        orden.setReadOnly(false);
        orden.setAsInteger(m_siguienteOrden);
        orden.setReadOnly(soloLectura);
        // The carousel code is filled in only if the loaded data has that column.
        if (Field *codigo = ds.findField(QStringLiteral("KW_CODIGO"))) {
            codigo->setAsString(QString::fromLatin1(kDatosSistemaMisDatos));
        }
        // The refresh mark starts with a value that beforePost accepts, so a new page can be
        // posted without touching it.
        ds.field(QStringLiteral("KI_REFRESH")).setAsString(QStringLiteral("N"));
        ds.field(QStringLiteral("KI_TIMEOUT")).setAsInteger(0);
    };
    // Checks a page before it enters the data set. The refresh mark is compared exactly, so a
    // lowercase "s" is refused, and an empty address is accepted as a page without one.
    m_carruselesInfo.events().beforePost = [](ClientDataSet &ds) {
        const QString refrescar = ds.field(QStringLiteral("KI_REFRESH")).asString();
        if (refrescar != QLatin1String("S") && refrescar != QLatin1String("N")) {
            throw DataSetError(
                QString::fromUtf8(kDatosSistemaRefrescar).arg(QStringLiteral("S"), QStringLiteral("N")));
        }
        if (!datosSistemaEsDireccion(ds.field(QStringLiteral("KI_URL")).asString())) {
            throw DataSetError(QString::fromUtf8(kDatosSistemaPaginaWeb));
        }
    };
    m_carruseles.alEnviarDatos = [this](VelaClientDataSet &ds) {
        // Both data sets are posted before the changes are counted, so an edit still open is not
        // missed. An open page with bad values raises in beforePost here, before anything is sent.
        ds.postData();
        m_carruselesInfo.postData();
        if (ds.changeCount() == 0 && m_carruselesInfo.changeCount() == 0) {
            return;
        }
        OleVariant info;
        int errores = 0;
        int erroresInfo = 0;
        const QString codigo = ds.isEmpty() ? QString() : ds.field(QStringLiteral("KW_CODIGO")).asString();
        // The carousels travel as changes, but the pages travel as the whole data set together
        // with the code of the current carousel, which is empty when there is none.
        const OleVariant resultado = APIClienteKiosco::getSingleton().grabaCarruseles(
            ds.deltaNull(), OleVariant::fromByteArray(m_carruselesInfo.data()), codigo, info, errores,
            erroresInfo);
        if (ds.reconciliar(resultado)) {
            // The server holds the pages as they were sent.
            m_carruselesInfo.mergeChangeLog();
        } else if (!ds.isEmpty()) {
            // After a refusal the carousel row is opened for editing again and the page changes
            // stay in the log, so the next save sends the pages again.
            ds.edit();
        }
    };
}

QString DatosSistema::getGlobalRaizKiosco()
{
    const OleVariant globales = APIClienteKiosco::getSingleton().getGlobales();
    // highBound is the last valid index, so an array that ends before the root address slot gives
    // an empty text instead of a read past its end.
    if (!globales.isArray() || globales.highBound() < kGlobalRaizKiosco) {
        return {};
    }
    return varToStr(globales.at(kGlobalRaizKiosco));
}

bool DatosSistema::reiniciaNIP(int empleado)
{
    // The server answers with a number, and only a positive one means that the password was reset.
    return APIClienteKiosco::getSingleton().reseteaPassword(m_contexto.empresa(), OleVariant(empleado)) > 0;
}

void DatosSistema::grabaGlobalRaizKiosco(const QString &valor)
{
    if (!datosSistemaEsDireccion(valor)) {
        throw Error(QString::fromUtf8(kDatosSistemaDireccionRaiz));
    }
    // The settings are saved as one array, so it is read again just before the change and the
    // other values go back as they were fetched. If the answer is not an array or lacks the slot,
    // nothing is saved.
    OleVariant globales = APIClienteKiosco::getSingleton().getGlobales();
    if (!globales.isArray() || globales.highBound() < kGlobalRaizKiosco) {
        return;
    }
    globales.setAt(kGlobalRaizKiosco, OleVariant(valor));
    int errores = 0;
    APIClienteKiosco::getSingleton().grabaGlobales(globales, errores);
}

// ---- Additional fields ----

void DatosSistema::instalaAdicionales()
{
    m_gruposAdic.setLookupName(QStringLiteral("Agrupaciones Adicionales"));
    m_gruposAdic.setLookupKeyField(QStringLiteral("GX_CODIGO"));
    m_gruposAdic.setLookupDescriptionField(QStringLiteral("GX_TITULO"));
    m_gruposAdic.alAdquirirDatos = [this](VelaClientDataSet &ds) {
        // The same request brings the groups as its result and the fields through the out
        // parameter. m_camposAdic has no loading handler of its own, so this is where it gets its
        // rows.
        OleVariant campos;
        const OleVariant grupos =
            APIClienteSistema::getSingleton().getGruposAdic(m_contexto.empresa(), campos);
        ds.setData(grupos.toByteArray());
        m_camposAdic.setData(campos.toByteArray());
    };
    m_gruposAdic.alEnviarDatos = [this](VelaClientDataSet &ds) {
        int errores = 0;
        int erroresCampos = 0;
        OleVariant camposResultado;
        const OleVariant resultado = APIClienteSistema::getSingleton().grabaGruposAdic(
            m_contexto.empresa(), ds.deltaNull(), m_camposAdic.deltaNull(), errores, erroresCampos,
            camposResultado);
        // The fields are reconciled only after the groups were accepted; if they were not, the
        // field changes stay pending for another attempt.
        if (ds.reconciliar(resultado)) {
            m_camposAdic.reconciliar(camposResultado);
        }
    };
}

void DatosSistema::conectaGrupoAdAdmin()
{
    m_gruposAdic.refrescar();
}

// Fills the two models from the data sets, replacing what they held. The rights column matters
// only when validaDerechos is set and the active user group is not 1; in the other cases each
// group gets full rights.
void DatosSistema::cargaCamposAdicionales(ListaCampos &campos, ListaClasificaciones &clasificaciones,
                                          bool validaDerechos)
{
    m_gruposAdic.conectar();
    clasificaciones.clear();
    const bool todos = !validaDerechos || (m_contexto.grupoActivo && m_contexto.grupoActivo() == 1);
    for (m_gruposAdic.first(); !m_gruposAdic.eof(); m_gruposAdic.next()) {
        const int derecho =
            todos ? kDerechosCompletos : m_gruposAdic.field(QStringLiteral("GX_DERECHO")).asInteger();
        clasificaciones.add(m_gruposAdic.field(QStringLiteral("GX_CODIGO")).asString(),
                            m_gruposAdic.field(QStringLiteral("GX_TITULO")).asString(),
                            quint16(m_gruposAdic.field(QStringLiteral("GX_POSICIO")).asInteger()), derecho);
    }
    campos.clear();
    // One width serves the whole list of fields: 50 when the long text setting is on, and 30 when
    // it is off or cannot be asked.
    const quint16 ancho =
        m_contexto.globalBooleano && m_contexto.globalBooleano(kGlobalTextoAdicionalLargo) ? 50 : 30;
    // The groups are already in their model at this point; without field data the field model is
    // simply left empty.
    if (!m_camposAdic.isActive()) {
        return;
    }
    for (m_camposAdic.first(); !m_camposAdic.eof(); m_camposAdic.next()) {
        const auto texto = [this](const char *nombre) {
            return m_camposAdic.field(QString::fromLatin1(nombre)).asString();
        };
        const auto entero = [this](const char *nombre) {
            return m_camposAdic.field(QString::fromLatin1(nombre)).asInteger();
        };
        // The stored numbers are checked before they become enumerators, since a value outside the
        // range would match no case. A type of -1, for example, is read as a text field, and an
        // unknown display rule as the one that always shows.
        const int tipo = entero("CX_TIPO");
        const int mostrar = entero("CX_MOSTRAR");
        campos.add(
            tipo >= 0 && tipo <= int(ExCampoTipo::xctListBox) ? ExCampoTipo(tipo) : ExCampoTipo::xctTexto,
            texto("CX_TITULO"), texto("CX_NOMBRE"), texto("CX_DEFAULT"), texto("GX_CODIGO"),
            quint16(entero("CX_POSICIO")),
            mostrar >= 0 && mostrar <= int(ExMostrar::arVacio) ? ExMostrar(mostrar) : ExMostrar::arSiempre,
            qint16(entero("CX_ENTIDAD")), ancho, QString(), texto("CX_OBLIGA") == QLatin1String("S"));
    }
}

// Gives each additional lookup table the caption that the user chose for its field. For a table
// field with entity 5 and the caption "Turno", tablaAdicional(5) is renamed to "Turno". If two
// fields name the same table, the later one decides.
void DatosSistema::setLookupNamesAdicionales(
    const std::function<VelaLookupDataSet *(int tipoEntidad)> &tablaAdicional)
{
    m_gruposAdic.conectar();
    if (!m_camposAdic.isActive() || !tablaAdicional) {
        return;
    }
    // The fields are looked up once and then read again at each row as the cursor moves. The group
    // column may be missing, but without one of the other three nothing is renamed.
    const Field *tipo = m_camposAdic.findField(QStringLiteral("CX_TIPO"));
    const Field *entidad = m_camposAdic.findField(QStringLiteral("CX_ENTIDAD"));
    const Field *titulo = m_camposAdic.findField(QStringLiteral("CX_TITULO"));
    const Field *grupo = m_camposAdic.findField(QStringLiteral("GX_CODIGO"));
    if (tipo == nullptr || entidad == nullptr || titulo == nullptr) {
        return;
    }
    // The loop leaves the cursor at the end, so the current row is remembered here and restored
    // afterwards. An empty data set has no row to mark.
    const RecordId marca = m_camposAdic.isEmpty() ? kNoRecord : m_camposAdic.bookmark();
    for (m_camposAdic.first(); !m_camposAdic.eof(); m_camposAdic.next()) {
        // A spare column out of use, or one without a caption, leaves the table its own name.
        if (tipo->isNull() || tipo->asInteger() != int(ExCampoTipo::xctTabla) ||
            titulo->asString().trimmed().isEmpty() ||
            (grupo != nullptr && grupo->asString().trimmed().isEmpty())) {
            continue;
        }
        // A null answer means that there is no table for that entity, and the field is passed
        // over.
        if (VelaLookupDataSet *tabla = tablaAdicional(entidad->asInteger())) {
            tabla->setLookupName(titulo->asString());
        }
    }
    if (m_camposAdic.bookmarkValid(marca)) {
        m_camposAdic.gotoBookmark(marca);
    }
}

// ---- Confidentiality levels ----

void DatosSistema::instalaNivel0()
{
    m_nivel0.setLookupName(QStringLiteral("Confidencialidad"));
    m_nivel0.setLookupKeyField(QStringLiteral("TB_CODIGO"));
    m_nivel0.setLookupDescriptionField(QStringLiteral("TB_ELEMENT"));
    m_nivel0.alAdquirirDatos = [](VelaClientDataSet &ds) {
        ds.setData(APIClienteSistema::getSingleton().getNivel0().toByteArray());
        ds.setIndexFieldNames(QStringLiteral("TB_CODIGO"));
    };
    m_nivel0.alEnviarDatos = [](VelaClientDataSet &ds) {
        // Posts the open row before counting, so an edit in progress is included and an unchanged
        // table causes no request.
        ds.postData();
        if (ds.changeCount() == 0) {
            return;
        }
        int errores = 0;
        ds.reconciliar(APIClienteSistema::getSingleton().grabaNivel0(ds.deltaNull(), errores));
    };
    // A deletion is sent at once, together with whatever other changes are pending.
    m_nivel0.events().afterDelete = [](ClientDataSet &c) {
        auto &ds = static_cast<VelaClientDataSet &>(c);
        // Rows can also be deleted while a send is under way; without this test such a deletion
        // would start another send inside the first.
        if (!ds.enviando()) {
            ds.enviar();
        }
    };
}

// Connects the table first, so the answer rests on loaded rows and not on a data set that was
// never filled.
bool DatosSistema::hayNivel0()
{
    m_nivel0.conectar();
    return !m_nivel0.isEmpty();
}

// Returns one "code=description" text for each level, such as "01=Gerencia", in the order of the
// code. The cursor ends where it was, so a screen showing the table does not jump.
QStringList DatosSistema::valoresConfidencialidad()
{
    m_nivel0.conectar();
    QStringList valores;
    const RecordId marca = m_nivel0.isEmpty() ? kNoRecord : m_nivel0.bookmark();
    for (m_nivel0.first(); !m_nivel0.eof(); m_nivel0.next()) {
        valores.append(m_nivel0.field(QStringLiteral("TB_CODIGO")).asString() + QLatin1Char('=') +
                       m_nivel0.field(QStringLiteral("TB_ELEMENT")).asString());
    }
    if (m_nivel0.bookmarkValid(marca)) {
        m_nivel0.gotoBookmark(marca);
    }
    return valores;
}

// Rewrites a data set from rows given by key: a row whose key is there is changed in place and a
// missing one is appended; the server receives only what changed, and a row that comes back under
// its own key is never a deletion and an insertion of the same key. A row of the data set that the
// rows no longer name is deleted only when borrable says so, else it stays as it is. The first row
// that cannot be written stops the rewrite: the data set goes back to what it held before and the
// error names the row, so nothing half-written is ever sent.
using DatosSistemaFila = std::vector<std::pair<const char *, OleVariant>>;

static void datosSistemaReescribe(VelaClientDataSet &ds, const QString &llave, const char *descripcion,
                                  const std::vector<std::pair<QString, DatosSistemaFila>> &filas,
                                  const std::function<bool(const QString &codigo)> &borrable)
{
    // Definitions that were never loaded are left alone: there are no rows to compare with, and
    // this is not treated as an error.
    if (!ds.isActive()) {
        return;
    }
    // cancelUpdates throws away the entire change log. Whether the log was empty on entry is noted
    // here, so that an undo does not also lose edits made before this call.
    const bool sinCambios = ds.changeCount() == 0;
    QString actual;
    try {
        QSet<QString> llaves;
        for (const auto &fila : filas) {
            // The keys are gathered first, so the deletion pass can tell at once whether a row is
            // still named.
            llaves.insert(fila.first);
        }
        ds.first();
        while (!ds.eof()) {
            const QString codigo = ds.field(llave).asString();
            // With an empty borrable the test fails for each row and nothing is deleted. After a
            // deletion the cursor is already on the following row, so only the other branch moves
            // it.
            if (!llaves.contains(codigo) && borrable && borrable(codigo)) {
                actual = codigo;
                ds.deleteRecord();
            } else {
                ds.next();
            }
        }
        for (const auto &[codigo, valores] : filas) {
            // Remembers the row being written, so that the error raised below can name it.
            actual = codigo;
            if (ds.locate(llave, OleVariant(codigo))) {
                bool cambia = false;
                for (const auto &[campo, valor] : valores) {
                    // One different value is enough. If just the position goes from 3 to 4, the
                    // row is opened and its listed values are written again; if nothing differs,
                    // the row is skipped and leaves no trace in the change log.
                    cambia = cambia || !(ds.field(QString::fromLatin1(campo)).value() == valor);
                }
                if (!cambia) {
                    continue;
                }
                ds.edit();
            } else {
                ds.append();
                ds.field(llave).setAsString(codigo);
            }
            for (const auto &[campo, valor] : valores) {
                ds.field(QString::fromLatin1(campo)).setValue(valor);
            }
            ds.post();
        }
    } catch (const std::exception &error) {
        // A row left open by the failure is closed first, before any undo of the whole log.
        if (ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert) {
            ds.cancel();
        }
        if (sinCambios) {
            ds.cancelUpdates();
        }
        // The three texts are put in by a single arg call, so a "%1" inside a code or an error
        // message is not taken for a place to fill.
        throw Error(QStringLiteral("%1 %2 no se pudo escribir: %3")
                        .arg(QString::fromUtf8(descripcion), actual, QString::fromUtf8(error.what())));
    }
}

void DatosSistema::descargarGruposAdic(const ListaClasificaciones &clasificaciones)
{
    std::vector<std::pair<QString, DatosSistemaFila>> filas;
    for (int i = 0; i < clasificaciones.count(); ++i) {
        const Clasificacion &c = clasificaciones.at(i);
        // The position is turned into an int so that it goes into the data set as a plain number;
        // cargaCamposAdicionales makes the opposite conversion.
        filas.push_back(
            {c.codigo, {{"GX_TITULO", OleVariant(c.nombre)}, {"GX_POSICIO", OleVariant(int(c.posicion))}}});
    }
    // A group leaves the definitions only when no field is in it.
    datosSistemaReescribe(
        m_gruposAdic, QStringLiteral("GX_CODIGO"), "La agrupación", filas, [this](const QString &codigo) {
            // This test reads the fields as m_camposAdic holds them now. If the last field of
            // group B was moved to A in the model, B can go only when descargarCamposAdic has
            // already written that move. Fields that are not loaded, or have no group column, hold
            // no group back.
            if (!m_camposAdic.isActive()) {
                return true;
            }
            const Field *grupo = m_camposAdic.findField(QStringLiteral("GX_CODIGO"));
            for (m_camposAdic.first(); grupo != nullptr && !m_camposAdic.eof(); m_camposAdic.next()) {
                if (grupo->asString() == codigo) {
                    return false;
                }
            }
            return true;
        });
}

// Writes the field model back by field name, undoing the conversions of cargaCamposAdicionales:
// enumerators become their numbers and the mandatory mark becomes "S" or "N". The text width is
// not written, since it comes from a global setting and not from the field.
void DatosSistema::descargarCamposAdic(const ListaCampos &campos)
{
    std::vector<std::pair<QString, DatosSistemaFila>> filas;
    for (int i = 0; i < campos.count(); ++i) {
        const CampoAdicional &c = campos.at(i);
        filas.push_back(
            {c.campo,
             {{"GX_CODIGO", OleVariant(c.clasificacion)},
              {"CX_TITULO", OleVariant(c.letrero)},
              {"CX_POSICIO", OleVariant(int(c.posicion))},
              {"CX_DEFAULT", OleVariant(c.valorDefault)},
              {"CX_MOSTRAR", OleVariant(int(c.mostrar))},
              {"CX_TIPO", OleVariant(int(c.tipo))},
              {"CX_ENTIDAD", OleVariant(int(c.entidad))},
              {"CX_OBLIGA", OleVariant(c.obligatorio ? QStringLiteral("S") : QStringLiteral("N"))}}});
    }
    // The model lists every field of the definitions: one that it lacks is kept as it is.
    datosSistemaReescribe(m_camposAdic, QStringLiteral("CX_NOMBRE"), "El campo adicional", filas, {});
}

} // namespace cardo
