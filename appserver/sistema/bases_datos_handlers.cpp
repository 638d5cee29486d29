/*
 * Serves the wizards that create, copy, purge and register databases, and the tools that read
 * table metadata and parse CSV imports. operaciones binds each operation name to a method of one
 * shared BasesDatosServicio. A creation is a chain of requests: crearBD or a restore makes the
 * database and marks it as created, steps run through paso fill it, and registra enters it in
 * DB_INFO and clears the mark. While the mark stands, a step that fails drops the database again.
 * The two static parsers at the end read the connection texts and quoted paths that several
 * operations receive.
 */
#include "appserver/sistema/bases_datos_handlers.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/password_hasher.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/rights_table.h"
#include "appserver/core/schema_migrator.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/session_store.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/core/storage_error.h"
#include "appserver/core/table_catalog.h"
#include "appserver/sistema/bases_servidor.h"
#include "appserver/sistema/importa_tabla_csv.h"
#include "appserver/sistema/importa_tabla_servidor.h"
#include "appserver/sistema/sistema_comun.h"
#include "foundation/cifrado.h"
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/date_time.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"
#include "server_api/codec/json_values.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <memory>

namespace cardo {

namespace {

using H = BasesDatosHandlers;

// The wizards' rights by the database type that their parameter list names.
struct BdTipoBase
{
    // The number that the parameter Tipo carries; it is also stored in DB_TIPO when the database
    // is registered.
    int tipo;
    int derecho;
    const char *esquema; // resource folder of its structure
};

// Types 0, 4 and 5 share one structure and differ in the right they need. Type 3 has no row, so
// exigeTipo refuses it.
constexpr BdTipoBase kBdTipos[] = {
    {0, H::kDerechoAgregarCardo, ":/appserver/schema/empresa"},
    {1, H::kDerechoAgregarSeleccion, ":/appserver/schema/seleccion"},
    {2, H::kDerechoAgregarVisitantes, ":/appserver/schema/visitas"},
    {4, H::kDerechoAgregarPruebas, ":/appserver/schema/empresa"},
    {5, H::kDerechoAgregarPresupuestos, ":/appserver/schema/empresa"},
};

// Holding any one of these rights opens the operations that are common to all the wizards.
constexpr int kBdDerechosAsistentes[] = {H::kDerechoAgregarCardo, H::kDerechoAgregarPruebas,
                                         H::kDerechoAgregarSeleccion, H::kDerechoAgregarVisitantes,
                                         H::kDerechoAgregarPresupuestos};

// The only tables that the copy tool purges.
const char *const kBdTablasDepurables[] = {"BITACORA", "PROCESO", "CHECADAS", "AUSENCIA", "DOCUMENTO"};

// The result points into the constant table and is null for a type without a row, which includes
// the -1 that callers pass when Tipo is missing.
const BdTipoBase *bdTipo(int tipo)
{
    for (const BdTipoBase &t : kBdTipos) {
        if (t.tipo == tipo) {
            return &t;
        }
    }
    return nullptr;
}

// The first call loads the scripts of all three structures, and later calls reuse them. The folder
// is matched by its ending, and anything other than "seleccion" or "visitas" gets the company
// structure.
const SchemaMigrator &bdMigrador(const char *carpeta)
{
    static const SchemaMigrator empresa(
        SchemaMigrator::loadScripts(QStringLiteral(":/appserver/schema/empresa")));
    static const SchemaMigrator seleccion(
        SchemaMigrator::loadScripts(QStringLiteral(":/appserver/schema/seleccion")));
    static const SchemaMigrator visitas(
        SchemaMigrator::loadScripts(QStringLiteral(":/appserver/schema/visitas")));
    const QLatin1String c(carpeta);
    if (c.endsWith(QLatin1String("seleccion"))) {
        return seleccion;
    }
    if (c.endsWith(QLatin1String("visitas"))) {
        return visitas;
    }
    return empresa;
}

// Never a null text, which a NOT NULL column would refuse.
QString bdTexto(const VelaParams &p, const char *nombre)
{
    // A missing parameter, a null one and a blank one all give the same empty text.
    const int i = p.indexOf(QLatin1String(nombre));
    QString texto = i < 0 || p.at(i).value.isNull() ? QString() : p.at(i).value.toString().trimmed();
    return texto.isNull() ? QStringLiteral("") : texto;
}

bool bdBooleano(const VelaParams &p, const char *nombre, bool omision = false)
{
    // omision is returned for a missing parameter and for one whose value is null.
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 || p.at(i).value.isNull() ? omision : p.at(i).value.toBool();
}

int bdEntero(const VelaParams &p, const char *nombre, int omision)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 || p.at(i).value.isNull() ? omision : p.at(i).value.toInt();
}

// A date of the list as the tables keep it (yyyy-mm-dd); empty when absent.
QString bdFecha(const VelaParams &p, const char *nombre)
{
    // The time of day is dropped. Text in this form sorts in date order, which the comparisons in
    // empleadosPresupuestos rely on.
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 || p.at(i).value.isNull() ? QString()
                                           : p.at(i).value.toDateTime().toQDate().toString(Qt::ISODate);
}

// The database that a step works on: the new name, else the chosen one.
QString bdBaseDeParametros(const VelaParams &p)
{
    const QString nueva = bdTexto(p, "NombreBDSQL");
    return nueva.isEmpty() ? bdTexto(p, "BaseDatos") : nueva;
}

void bdEscribeBooleano(JsonWriter &out, bool valor)
{
    out.beginObject().name(QLatin1String("Result")).boolean(valor).endObject();
}

void bdEscribeTexto(JsonWriter &out, const QString &valor)
{
    out.beginObject().name(QLatin1String("Result")).string(valor).endObject();
}

QString bdMegas(double mb)
{
    // Two decimals with a point, whatever the locale: 1.5 gives "1.50".
    return QString::number(mb, 'f', 2);
}

// Holds no state of a request; what links the steps of a chain is the created mark that m_bases
// keeps for a database name.
class BasesDatosServicio final
{
public:
    BasesDatosServicio(ServerStorage &storage, RightsTable &rights)
        : m_storage(storage)
        , m_rights(rights)
        , m_bases(storage)
    {}

    BasesServidor &bases() { return m_bases; }

    // ---- Rights ----

    void exigeAlgunAsistente(const OperationCall &call)
    {
        for (const int d : kBdDerechosAsistentes) {
            if (sistemaTieneDerecho(m_rights, *call.session, d, DerechoConsulta)) {
                return;
            }
        }
        sistemaNiega(call);
    }

    // Each bit is tried as a separate mask of the one databases right, and the first that the
    // session holds is enough.
    void exigeTablas(const OperationCall &call, std::initializer_list<int> bits)
    {
        for (const int b : bits) {
            if (sistemaTieneDerecho(m_rights, *call.session, H::kDerechoBasesDatos, b)) {
                return;
            }
        }
        sistemaNiega(call);
    }

    // The type of the list, whose wizard's right the session must hold.
    const BdTipoBase &exigeTipo(const OperationCall &call, const VelaParams &p)
    {
        // Without Tipo the lookup uses -1, which has no row, so a request that names no type is
        // refused like one with a wrong type.
        const BdTipoBase *tipo = bdTipo(bdEntero(p, "Tipo", -1));
        if (tipo == nullptr) {
            throw Error(
                QStringLiteral("El tipo de base de datos %1 no es válido").arg(bdEntero(p, "Tipo", -1)));
        }
        sistemaExigeDerecho(m_rights, call, tipo->derecho, DerechoConsulta);
        return *tipo;
    }

    // ---- Checks before a registration ----

    bool tiene(const QString &base, const char *tabla)
    {
        // Looking first lets a name without a database answer false instead of reaching abre.
        if (!m_bases.existe(base)) {
            return false;
        }
        const auto conexion = m_bases.abre(base);
        return BasesServidor::tieneTabla(conexion->db(), QLatin1String(tabla));
    }

    void esBDEmpleados(OperationCall &call, JsonWriter &out)
    {
        const QString base =
            RequestReader(call.request, call.operationName).text(QLatin1String("BaseDatos")).trimmed();
        // The type of a database is told by a marker table: EMPLEADO, SOLICITA or VISITA.
        bdEscribeBooleano(out, tiene(base, "EMPLEADO"));
    }

    void esBDSeleccion(OperationCall &call, JsonWriter &out)
    {
        const QString base =
            RequestReader(call.request, call.operationName).text(QLatin1String("BaseDatos")).trimmed();
        bdEscribeBooleano(out, tiene(base, "SOLICITA"));
    }

    void noEsBDSeleccionVisitantes(OperationCall &call, JsonWriter &out)
    {
        const QString base =
            RequestReader(call.request, call.operationName).text(QLatin1String("BaseDatos")).trimmed();
        // True needs both tables to be absent. A name without a database also answers true, since
        // tiene is false for both.
        bdEscribeBooleano(out, !tiene(base, "SOLICITA") && !tiene(base, "VISITA"));
    }

    void noEsBDCardoVisitantes(OperationCall &call, JsonWriter &out)
    {
        const QString base =
            RequestReader(call.request, call.operationName).text(QLatin1String("BaseDatos")).trimmed();
        bdEscribeBooleano(out, !tiene(base, "EMPLEADO") && !tiene(base, "VISITA"));
    }

    void esBDAgregada(OperationCall &call, JsonWriter &out)
    {
        const QString ubicacion =
            RequestReader(call.request, call.operationName).text(QLatin1String("Ubicacion")).trimmed();
        // The question is whether some entry of DB_INFO has this location, not whether the
        // database exists.
        bdEscribeBooleano(out, entradaDeUbicacion(ubicacion).has_value());
    }

    void existeBDDBInfo(OperationCall &call, JsonWriter &out)
    {
        const QString codigo =
            RequestReader(call.request, call.operationName).text(QLatin1String("Codigo")).trimmed().toUpper();
        // The answer depends only on a row being found; the 1 selected has no meaning of its own.
        bdEscribeBooleano(out, sqlScalar(m_storage.sistema(),
                                         QStringLiteral("SELECT 1 FROM DB_INFO WHERE upper(DB_CODIGO) = ?"),
                                         {codigo})
                                   .isValid());
    }

    // This server keeps no special programming scripts.
    void existenEspeciales(OperationCall &, JsonWriter &out) { bdEscribeBooleano(out, false); }

    void getBDFromDBInfo(OperationCall &call, JsonWriter &out)
    {
        const QString codigo =
            RequestReader(call.request, call.operationName).text(QLatin1String("DB_CODIGO")).trimmed();
        // Without a matching entry the scalar is invalid and the text comes out empty, so the
        // client gets an empty Result rather than an error.
        bdEscribeTexto(out,
                       sqlScalar(m_storage.sistema(),
                                 QStringLiteral("SELECT DB_DATOS FROM DB_INFO WHERE DB_CODIGO = ?"), {codigo})
                           .toString());
    }

    void getPathSQLServer(OperationCall &, JsonWriter &out)
    {
        oleVariantToJson(out, OleVariant(QString::fromLatin1(H::kCarpetaDatos)), true);
    }

    // ---- Creation steps ----

    // Runs one step of a chain; a step that fails on a database that this server made for the
    // chain and that is not registered yet drops it, so that its name is free again.
    void paso(OperationCall &call, JsonWriter &out, const std::function<bool(const VelaParams &)> &trabajo)
    {
        // The frame of the steps after the creation: it checks the right of the type, runs trabajo
        // and writes its result. trabajo reports an expected refusal with false and other failures
        // by throwing; both lead to descartaCreada.
        const VelaParams p = RequestReader(call.request, call.operationName).parametros();
        // Stands outside the try block, so a caller who lacks the right cannot cause a drop.
        exigeTipo(call, p);
        const QString base = bdBaseDeParametros(p);
        bool ok = false;
        try {
            ok = trabajo(p);
        } catch (...) {
            // The drop comes before the exception goes on, so the name can be used again by the
            // time the client sees the error.
            descartaCreada(base);
            throw;
        }
        if (!ok) {
            descartaCreada(base);
        }
        bdEscribeBooleano(out, ok);
    }

    void descartaCreada(const QString &base)
    {
        // Both conditions protect existing data: the name must be valid, and the database must
        // still have the created mark and no registration. Any other database is left alone.
        if (BasesServidor::nombreValido(base) && m_bases.esCreadaSinRegistro(base)) {
            m_bases.borra(base);
        }
    }

    void crearBD(OperationCall &call, JsonWriter &out)
    {
        const VelaParams p = RequestReader(call.request, call.operationName).parametros();
        exigeTipo(call, p);
        const QString base = bdBaseDeParametros(p);
        // The mark is set only after crea has succeeded. If crea throws, for example, no mark is
        // left that would let a later step drop a database of that name.
        m_bases.crea(base);
        m_bases.anotaCreada(base);
        bdEscribeBooleano(out, true);
    }

    void crearEstructura(OperationCall &call, JsonWriter &out)
    {
        paso(call, out, [&](const VelaParams &p) {
            // Never null here, because paso has already refused a type without a row.
            const BdTipoBase &tipo = *bdTipo(bdEntero(p, "Tipo", -1));
            const QString base = bdBaseDeParametros(p);
            // The scripts are not run on a database that already belongs to a company; the step
            // answers false.
            if (m_bases.esEmpresa(base)) {
                return false;
            }
            const auto conexion = m_bases.abre(base);
            bdMigrador(tipo.esquema).migrate(conexion->db(), m_storage.clock()());
            return true;
        });
    }

    // Initial, suggested and dictionary values come with the structure's scripts: the step
    // answers whether the database holds the structure of its type.
    void confirmaEstructura(OperationCall &call, JsonWriter &out)
    {
        paso(call, out, [&](const VelaParams &p) {
            const int tipo = bdEntero(p, "Tipo", -1);
            // Type 1 looks for SOLICITA, type 2 for VISITA, and types 0, 4 and 5 for EMPLEADO.
            const char *marca = tipo == 1 ? "SOLICITA" : tipo == 2 ? "VISITA" : "EMPLEADO";
            return tiene(bdBaseDeParametros(p), marca);
        });
    }

    void creaEspeciales(OperationCall &call, JsonWriter &out)
    {
        // Does no work and answers false once the type's right is checked. As with any step that
        // gives false, paso then drops a database that is still marked as created.
        paso(call, out, [](const VelaParams &) { return false; });
    }

    // The employees of the source that are active and hired on or before FechaAlta, or that
    // left after FechaBaja, are copied into the budget database.
    void empleadosPresupuestos(OperationCall &call, JsonWriter &out)
    {
        paso(call, out, [&](const VelaParams &p) {
            const QString base = bdBaseDeParametros(p);
            // The source is named by its catalogue code and not by a database name, so only a
            // registered database can be read.
            const QString origen = baseDeEntrada(bdTexto(p, "BaseDatosBase"));
            // The target's employees are deleted below, so a database that already serves a
            // company is refused, as is either side without the EMPLEADO table.
            if (origen.isEmpty() || !tiene(origen, "EMPLEADO") || !tiene(base, "EMPLEADO") ||
                m_bases.esEmpresa(base)) {
                return false;
            }
            const QString alta = bdFecha(p, "FechaAlta");
            const QString baja = bdFecha(p, "FechaBaja");
            const auto fuente = m_bases.abre(origen);
            QStringList columnas;
            {
                // The same list of names serves the SELECT and the INSERT, which keeps values and
                // columns in step; the target must therefore have every column of the source.
                for (const SqlDialect::ColumnInfo &info :
                     SqlDialect::columns(fuente->db(), QStringLiteral("EMPLEADO"))) {
                    columnas.append(SqlDialect::quoteName(fuente->db(), info.name));
                }
            }
            std::vector<QVariantList> filas;
            {
                // The limits differ: someone active and hired on FechaAlta itself is copied, but
                // someone who left on FechaBaja itself is not.
                QSqlQuery q = sqlExec(
                    fuente->db(),
                    QStringLiteral("SELECT %1 FROM EMPLEADO WHERE (CB_ACTIVO = 'S' AND CB_FEC_ING <= ?) OR "
                                   "(CB_ACTIVO <> 'S' AND CB_FEC_BAJ > ?)")
                        .arg(columnas.join(u',')),
                    QVariantList{alta, baja});
                // All the rows are in memory before the target is opened, so a failure while
                // reading leaves the target as it was.
                while (q.next()) {
                    QVariantList fila;
                    for (int c = 0; c < columnas.size(); ++c) {
                        fila.append(q.value(c));
                    }
                    filas.push_back(fila);
                }
            }
            const auto destino = m_bases.abre(base);
            if (!SqlDialect::isPostgres(destino->db())) {
                sqlExec(destino->db(), QStringLiteral("PRAGMA foreign_keys = OFF"));
            }
            // The old rows go and the new ones come in one transaction, committed only after the
            // last row is in.
            SqlTransaction transaccion(destino->db());
            sqlExec(destino->db(), QStringLiteral("DELETE FROM EMPLEADO"));
            // One "?" for each column: three columns give VALUES (?,?,?).
            const QString insert =
                QStringLiteral("INSERT INTO EMPLEADO (%1) VALUES (%2)")
                    .arg(columnas.join(u','), QStringList(columnas.size(), QStringLiteral("?")).join(u','));
            for (const QVariantList &fila : filas) {
                sqlExec(destino->db(), insert, fila);
            }
            transaccion.commit();
            return true;
        });
    }

    void optimizar(OperationCall &call, JsonWriter &out)
    {
        paso(call, out, [&](const VelaParams &p) {
            const QString base = bdBaseDeParametros(p);
            if (!tiene(base, "EMPLEADO")) {
                return false;
            }
            const auto conexion = m_bases.abre(base);
            // Refreshes the statistics that the query planner uses; no rows change.
            sqlExec(conexion->db(), QStringLiteral("ANALYZE"));
            return true;
        });
    }

    // ---- Registration ----

    void registra(OperationCall &call, JsonWriter &out)
    {
        const VelaParams p = RequestReader(call.request, call.operationName).parametros();
        const BdTipoBase &tipo = exigeTipo(call, p);
        // Read from BaseDatos alone, unlike the creation steps, which prefer NombreBDSQL.
        const QString base = bdTexto(p, "BaseDatos").toUpper();
        const QString codigo = bdTexto(p, "Codigo").toUpper();
        const QString descripcion = bdTexto(p, "Descripcion");
        // From here on, any refusal or failed insert also drops a database that the wizard has
        // just created; one that existed before has no mark and stays.
        try {
            // The code must have 1 to 10 characters and no space; it was already trimmed and put
            // in upper case, so " ab1 " is stored as "AB1".
            if (codigo.isEmpty() || codigo.size() > 10 || codigo.contains(u' ')) {
                throw Error(
                    QStringLiteral("El código de base de datos '%1' no es válido").arg(codigo.left(20)));
            }
            if (descripcion.isEmpty()) {
                throw Error(QStringLiteral("El campo Descripción no puede quedar vacío."));
            }
            if (!m_bases.existe(base)) {
                throw Error(
                    QStringLiteral("La base de datos '%1' no existe en el servidor").arg(base.left(64)));
            }
            // The location, and not the code, shows whether a database is already in the
            // catalogue, so the same one cannot be added again under another code.
            const QString ubicacion = ServerStorage::ubicacionLocal(base);
            if (entradaDeUbicacion(ubicacion)) {
                throw Error(
                    QStringLiteral("La base de datos '%1' ya se encuentra agregada al sistema.").arg(base));
            }
            const QSqlDatabase db = m_storage.sistema();
            // Checked before the INSERT so that a repeated code gets the text below instead of the
            // error of whichever database engine is in use.
            if (sqlScalar(db, QStringLiteral("SELECT 1 FROM DB_INFO WHERE DB_CODIGO = ?"), {codigo})
                    .isValid()) {
                throw Error(
                    QStringLiteral("Violation of PRIMARY KEY constraint 'PK_DB_INFO'. Cannot insert "
                                   "duplicate key in object 'DB_INFO'. The duplicate key value is (%1).")
                        .arg(codigo));
            }
            const QString usuario = bdTexto(p, "Usuario");
            // Texts are cut to 50, 30 and 255 characters. DB_USRDFLT is "S" when no user was
            // given, which says that the entry has no user of its own.
            sqlExec(db,
                    QStringLiteral(
                        "INSERT INTO DB_INFO (DB_CODIGO, DB_DESCRIP, DB_DATOS, DB_USRNAME, DB_PASSWRD, "
                        "DB_TIPO, DB_USRDFLT, DB_ESPC) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {codigo, descripcion.left(50), ubicacion, usuario.left(30), bdTexto(p, "Clave").left(255),
                     tipo.tipo, usuario.isEmpty() ? QStringLiteral("S") : QStringLiteral("N"),
                     bdBooleano(p, "Especiales") ? QStringLiteral("S") : QStringLiteral("N")});
        } catch (...) {
            descartaCreada(base);
            throw;
        }
        // The mark goes only once the entry is stored. From then on descartaCreada leaves the
        // database alone, even if a step is sent again and fails.
        m_bases.olvidaCreada(base);
        bdEscribeBooleano(out, true);
    }

    // ---- Connection, copy and maintenance ----

    void conectarseServidor(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const QString texto = r.text(QLatin1String("Conexion"));
        // Mensaje comes in because the client sends it, but the answer carries a new one.
        r.text(QLatin1String("Mensaje"));
        bool ok = false;
        QString mensaje;
        const std::optional<H::Conexion> c = H::leeConexion(texto);
        if (!c) {
            // A connection that fails is a normal answer here, with Result false and the reason in
            // Mensaje; exigeConexion, in contrast, throws for a bad text or another server.
            mensaje = QStringLiteral("El texto de conexión no es válido");
        } else if (c->servidor.compare(QLatin1String(ServerStorage::kServidorLocal), Qt::CaseInsensitive) !=
                   0) {
            mensaje = QStringLiteral("No se pudo conectar con el servidor %1").arg(c->servidor.left(60));
        } else if (c->usuario.isEmpty()) {
            ok = true;
        } else {
            // The password comes enciphered inside the connection text and has to be deciphered
            // before it can be compared with the stored hash.
            ok = usuarioValido(c->usuario, descifraClave(c->clave));
            if (!ok) {
                mensaje =
                    QStringLiteral("Error de inicio de sesión del usuario '%1'.").arg(c->usuario.left(30));
            }
        }
        out.beginObject();
        out.name(QLatin1String("Mensaje")).string(mensaje);
        out.name(QLatin1String("Result")).boolean(ok);
        out.endObject();
    }

    // Nothing to prepare before a backup on this server.
    void getConexion(OperationCall &call, JsonWriter &out)
    {
        // The parameters are read but their values have no effect on the answer.
        const RequestReader r(call.request, call.operationName);
        for (const char *m : {"Conn", "Database", "Datos", "UserName", "Password"}) {
            r.text(QLatin1String(m));
        }
        bdEscribeBooleano(out, true);
    }

    void getLogicalName(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        exigeConexion(r);
        const QString nombre = r.text(QLatin1String("Nombre")).trimmed().toUpper();
        const int tipo = r.integer(QLatin1String("Tipo"));
        if (!m_bases.existe(nombre)) {
            throw Error(
                QStringLiteral("La base de datos '%1' no existe en el servidor").arg(nombre.left(64)));
        }
        // Type 1 asks for the log's name: VENTAS gives "VENTAS_log", and any other type gives
        // "VENTAS".
        bdEscribeTexto(out, tipo == 1 ? nombre + QStringLiteral("_log") : nombre);
    }

    // The backup file's database name from "'<folder><name>.bak'".
    QString nombreDeRespaldo(const QString &destino)
    {
        // The path comes as a quoted SQL text. With the folder in front, '<folder>copia.bak' gives
        // COPIA: the quotes, the folder and the four characters of ".bak" are taken off.
        const std::optional<QString> ruta = H::leeEntreComillas(destino.trimmed());
        const QString carpeta = QString::fromLatin1(H::kCarpetaDatos);
        if (!ruta || !ruta->startsWith(carpeta, Qt::CaseInsensitive) ||
            !ruta->endsWith(QLatin1String(".bak"), Qt::CaseInsensitive)) {
            throw Error(QStringLiteral("El archivo de respaldo no es válido"));
        }
        const QString nombre = ruta->mid(carpeta.size()).chopped(4);
        // The name becomes part of a file path or of a quoted identifier in SQL, so it must pass
        // the same rule as a database name.
        if (!BasesServidor::nombreValido(nombre)) {
            throw Error(QStringLiteral("El archivo de respaldo no es válido"));
        }
        // Upper case on both sides makes restoreDB look for the name that backupDB used, however
        // the client wrote it.
        return nombre.toUpper();
    }

    void backupDB(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        exigeConexion(r);
        const QString origen = r.text(QLatin1String("Origen")).trimmed();
        const QString nombre = nombreDeRespaldo(r.text(QLatin1String("Destino")));
        r.text(QLatin1String("Ruta"));
        // A missing source answers false; a malformed Destino has already thrown by this point.
        if (!m_bases.existe(origen)) {
            bdEscribeBooleano(out, false);
            return;
        }
        if (m_storage.onPostgres()) {
            // The backup is a copy of the database on the same server, which the restore copies
            // again under the new name.
            const QString respaldo = m_bases.respaldoPostgres(nombre);
            try {
                // CREATE DATABASE fails when the name exists, so an earlier backup of that name
                // goes first. Names cannot be bound as parameters in these statements, which is
                // why they are put into the text as quoted identifiers.
                m_storage.postgres()->runOnMaintenance(
                    QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(respaldo));
                // PostgreSQL refuses to copy a template that has other sessions connected, so an
                // open connection to the source makes this fail; that failure reaches the client
                // as the Error below.
                m_storage.postgres()->runOnMaintenance(
                    QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"")
                        .arg(respaldo, m_bases.basePostgres(origen)));
            } catch (const StorageError &error) {
                throw Error(QStringLiteral("No se pudo respaldar la base de datos '%1': %2")
                                .arg(origen.left(64), error.message()));
            }
            bdEscribeBooleano(out, true);
            return;
        }
        QDir().mkpath(m_bases.carpetaRespaldos());
        const QString archivo = m_bases.archivoRespaldo(nombre);
        // VACUUM INTO does not write over a file that already has content, so an earlier backup
        // must be removed first.
        QFile::remove(archivo);
        const auto conexion = m_bases.abre(origen);
        // Copies through the database engine rather than as a file, so the backup is consistent
        // even if the source is in use.
        sqlExec(conexion->db(), QStringLiteral("VACUUM INTO ?"), {archivo});
        bdEscribeBooleano(out, QFile::exists(archivo));
    }

    // The copy becomes a new database; its backup file goes whatever the outcome.
    void restoreDB(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        exigeConexion(r);
        const QString nueva = r.text(QLatin1String("Origen")).trimmed();
        const QString nombre = nombreDeRespaldo(r.text(QLatin1String("Destino")));
        for (const char *m : {"DataName", "PathDataName", "LogName", "PathLogName"}) {
            // These four names only have to be well-formed quoted texts; where the files go is
            // decided by m_bases.
            if (!H::leeEntreComillas(r.text(QLatin1String(m)).trimmed())) {
                throw Error(QStringLiteral("El parámetro %1 no es válido").arg(QLatin1String(m)));
            }
        }
        if (m_storage.onPostgres()) {
            restauraPostgres(out, nueva, nombre);
            return;
        }
        const QString respaldo = m_bases.archivoRespaldo(nombre);
        // Set before the first exit, so the backup file is removed on success, on a false answer
        // and when crea throws.
        const auto quitaRespaldo = qScopeGuard([&] { QFile::remove(respaldo); });
        if (!QFile::exists(respaldo)) {
            bdEscribeBooleano(out, false);
            return;
        }
        // crea makes an empty database under the new name, and its file is then replaced by the
        // backup. QFile::copy does not overwrite, so the empty file has to be removed in between.
        m_bases.crea(nueva);
        m_bases.anotaCreada(nueva);
        const QString destino = m_bases.archivo(nueva);
        QFile::remove(destino);
        const bool ok = QFile::copy(respaldo, destino);
        if (!ok) {
            // Without the copy the new name would have no file behind it, so the database is taken
            // away again.
            m_bases.borra(nueva);
        }
        bdEscribeBooleano(out, ok);
    }

    // The backup's copy becomes the new database; the backup goes whatever the outcome.
    void restauraPostgres(JsonWriter &out, const QString &nueva, const QString &nombre)
    {
        const PostgresTarget &servidor = *m_storage.postgres();
        const QString respaldo = m_bases.respaldoPostgres(nombre);
        // The guard may run while an exception is already on its way, and a second one leaving it
        // would end the program; so a failed drop is swallowed here.
        const auto quitaRespaldo = qScopeGuard([&] {
            try {
                servidor.runOnMaintenance(QStringLiteral("DROP DATABASE IF EXISTS \"%1\"").arg(respaldo));
            } catch (const StorageError &) {
                // A backup left behind is replaced by the next one of that name.
            }
        });
        // pg_database lists every database of the PostgreSQL server, so the connection to the
        // system database can see the backup too.
        if (!sqlScalar(m_storage.sistema(), QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"),
                       {respaldo})
                 .isValid()) {
            bdEscribeBooleano(out, false);
            return;
        }
        // Checked by hand because this path does not call crea; a name that is refused leaves here
        // by exception, and the guard still removes the backup.
        m_bases.exigeNombreNuevo(nueva);
        const QString destino = m_bases.basePostgres(nueva);
        try {
            servidor.runOnMaintenance(
                QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\"").arg(destino, respaldo));
        } catch (const StorageError &error) {
            throw Error(QStringLiteral("No se pudo restaurar la base de datos '%1': %2")
                            .arg(nueva.left(64), error.message()));
        }
        // Marked as created only once the copy exists, so that a later failed step may drop it, as
        // with a database from crearBD.
        m_bases.anotaCreada(nueva);
        bdEscribeBooleano(out, true);
    }

    void depurarTabla(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        exigeConexion(r);
        const QString tabla = r.text(QLatin1String("Tabla")).trimmed().toUpper();
        const QString base = r.text(QLatin1String("Database")).trimmed();
        // The name must be one of the fixed list, compared in upper case, before it is used in a
        // DELETE.
        if (std::none_of(std::begin(kBdTablasDepurables), std::end(kBdTablasDepurables),
                         [&](const char *t) { return tabla == QLatin1String(t); })) {
            throw Error(QStringLiteral("La tabla %1 no se puede depurar").arg(tabla.left(40)));
        }
        // Only copies that serve no company are purged; for a company's own database the answer is
        // false and no row is touched.
        if (!m_bases.existe(base) || m_bases.esEmpresa(base)) {
            bdEscribeBooleano(out, false);
            return;
        }
        const auto conexion = m_bases.abre(base);
        // A table that the database does not have counts as purged.
        if (!BasesServidor::tieneTabla(conexion->db(), tabla)) {
            bdEscribeBooleano(out, true);
            return;
        }
        bool ok = true;
        try {
            // The statement has no WHERE, so the whole table is emptied. If it fails, the answer
            // is false and the reason is not passed on.
            sqlExec(conexion->db(),
                    QStringLiteral("DELETE FROM ") + SqlDialect::quoteName(conexion->db(), tabla));
        } catch (const std::exception &) {
            ok = false;
        }
        bdEscribeBooleano(out, ok);
    }

    void shrinkDB(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        exigeConexion(r);
        const QString base = r.text(QLatin1String("Database")).trimmed();
        if (!m_bases.existe(base) || m_bases.esEmpresa(base)) {
            bdEscribeBooleano(out, false);
            return;
        }
        const auto conexion = m_bases.abre(base);
        // In SQLite this rebuilds the file without its free pages, which is what gives back the
        // space after depurarTabla. It cannot run inside a transaction.
        sqlExec(conexion->db(), QStringLiteral("VACUUM"));
        bdEscribeBooleano(out, true);
    }

    // The database of the sizes: with bUsarConexion the source's catalogue code names it.
    QString baseDeTamano(const RequestReader &r)
    {
        const QString conn = r.text(QLatin1String("Conn")).trimmed();
        const QString base = r.text(QLatin1String("Database")).trimmed();
        // With the flag, Conn is a catalogue code and Database is ignored; without it, Database is
        // the name itself and Conn is ignored.
        if (r.boolean(QLatin1String("bUsarConexion"))) {
            const QString deEntrada = baseDeEntrada(conn);
            if (deEntrada.isEmpty()) {
                throw Error(QStringLiteral("La base de datos %1 no está registrada").arg(conn.left(20)));
            }
            return deEntrada;
        }
        return base;
    }

    void getDBSize(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        bdEscribeTexto(out, bdMegas(m_bases.tamanoDatosMB(baseDeTamano(r))));
    }

    void getDataLogSize(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        // The same kind of text as in getDBSize, but written as a variant instead of a plain
        // string.
        oleVariantToJson(out, OleVariant(bdMegas(m_bases.tamanoLogMB(baseDeTamano(r)))), true);
    }

    // ---- Table metadata ----

    // The database of a registered entry by its location; credentials count for nothing.
    QString baseDeUbicacion(const QString &ubicacion)
    {
        // Only a location found in DB_INFO is accepted, so a caller cannot reach a database that
        // is not in the catalogue by writing its path.
        const std::optional<QString> entrada = entradaDeUbicacion(ubicacion);
        if (!entrada) {
            throw Error(QStringLiteral("La ubicación %1 no está registrada").arg(ubicacion.left(255)));
        }
        // A location is the local server's name, one separator and the database name. If the
        // server's name had 3 characters, the database name would start at position 4.
        const QString nombre = ubicacion.trimmed().mid(int(qstrlen(ServerStorage::kServidorLocal)) + 1);
        if (!m_bases.existe(nombre)) {
            throw Error(
                QStringLiteral("La base de datos '%1' no existe en el servidor").arg(nombre.left(64)));
        }
        return nombre;
    }

    // Returns the name as the database spells it, whatever case the client used. Later SQL is thus
    // built from a name that exists and not from the text received.
    QString tablaDeBase(const QSqlDatabase &db, const QString &tabla)
    {
        for (const QString &t : BasesServidor::tablas(db)) {
            if (t.compare(tabla.trimmed(), Qt::CaseInsensitive) == 0) {
                return t;
            }
        }
        throw Error(QStringLiteral("La tabla %1 no existe en la base de datos").arg(tabla.left(60)));
    }

    // The database of a metadata call: any table tool's right, the entry's location; the
    // credentials are read and count for nothing.
    std::unique_ptr<BasesServidor::Conexion> abreMetadatos(const OperationCall &call, const RequestReader &r)
    {
        // Any of the three table tools may read the metadata; the operations that deliver rows or
        // parse an import ask for their own bit.
        exigeTablas(call, {H::kBitExportarTablas, H::kBitImportarXML, H::kBitImportarCSV});
        const QString base = baseDeUbicacion(r.text(QLatin1String("BaseDatosUbicacion")));
        r.text(QLatin1String("Usuario"));
        r.text(QLatin1String("Password"));
        return m_bases.abre(base);
    }

    void getTablasBD(OperationCall &call, JsonWriter &out)
    {
        const RequestReader r(call.request, call.operationName);
        const auto conexion = abreMetadatos(call, r);
        DataPacketWriter writer({{QStringLiteral("TABLE_NAME"), FieldType::String, 128}}, {});
        for (const QString &t : BasesServidor::tablas(conexion->db())) {
            // Tables whose name begins with SCHEMA_ are left out of the list.
            if (!t.startsWith(QLatin1String("SCHEMA_"), Qt::CaseInsensitive)) {
                writer.addRow({t});
            }
        }
        sistemaEscribePaquete(out, writer.packet());
    }

    void getCampos(OperationCall &call, JsonWriter &out, bool llave)
    {
        const RequestReader r(call.request, call.operationName);
        const auto conexion = abreMetadatos(call, r);
        const QString tabla = tablaDeBase(conexion->db(), r.text(QLatin1String("Tabla")));
        DataPacketWriter writer(
            {{llave ? QStringLiteral("COLUMN_NAME") : QStringLiteral("NAME"), FieldType::String, 128}}, {});
        std::vector<std::pair<int, QString>> columnas;
        for (const SqlDialect::ColumnInfo &info : SqlDialect::columns(conexion->db(), tabla)) {
            const int pk = info.keyPosition;
            if (!llave || pk > 0) {
                // The number is the sorting key: the place within the key for key columns, and
                // otherwise the order in which the columns were read. In a table A, B, C with the
                // key (C, A), the key list is C, A and the full list is A, B, C.
                columnas.emplace_back(llave ? pk : int(columnas.size()), info.name);
            }
        }
        std::sort(columnas.begin(), columnas.end());
        for (const auto &c : columnas) {
            writer.addRow({c.second});
        }
        sistemaEscribePaquete(out, writer.packet());
    }

    void getCamposTabla(OperationCall &call, JsonWriter &out) { getCampos(call, out, false); }
    void getCamposLlaveTabla(OperationCall &call, JsonWriter &out) { getCampos(call, out, true); }

    // The rows of a table of a registered entry (the record's location) or of the session's
    // company (the record's code).
    void getTablaInfo(OperationCall &call, JsonWriter &out)
    {
        exigeTablas(call, {H::kBitExportarTablas});
        const RequestReader r(call.request, call.operationName);
        const OleVariant empresa = r.array(QLatin1String("Empresa"));
        const QString tablaPedida = r.text(QLatin1String("Tabla"));
        // Element 5 counted from the lower bound is read below, so the record needs at least six
        // elements: bounds 0 to 5 pass and 0 to 4 do not.
        if (empresa.dimCount() != 1 || empresa.highBound() - empresa.lowBound() < 5) {
            throw Error(QStringLiteral("El registro de la base de datos no es válido"));
        }
        const QString codigo = empresa.at(empresa.lowBound() + 5).toString().trimmed();
        QString base;
        // An empty code means a catalogue entry, found by the location in the first element.
        // Otherwise the code must be that of an existing company that the session's group may
        // enter.
        if (codigo.isEmpty()) {
            base = baseDeUbicacion(empresa.at(empresa.lowBound()).toString());
        } else if (m_storage.existeEmpresa(codigo) && m_rights.accesoEmpresa(call.session->grupo, codigo)) {
            base = codigo;
        } else {
            sistemaNiega(call);
        }
        const auto conexion = m_bases.abre(base);
        TableDef def =
            ImportaTablaServidor::definicion(conexion->db(), tablaDeBase(conexion->db(), tablaPedida));
        // The table is read by its quoted name, so a name that is a reserved word or has unusual
        // characters still works.
        def.from = SqlDialect::quoteName(conexion->db(), def.name);
        sistemaEscribePaquete(out, DataSetOperations::readTable(conexion->db(), def));
    }

    // The parse of a CSV import into a table of the catalogue entry that the import descriptor
    // names by its code (its fifth element); locations and credentials count for nothing.
    void importarTablaCSVGetASCII(OperationCall &call, JsonWriter &out)
    {
        exigeTablas(call, {H::kBitImportarCSV});
        const RequestReader r(call.request, call.operationName);
        const OleVariant descriptor = r.array(QLatin1String("Empresa"));
        // The code is element 4 from the lower bound, so at least five elements are needed, one
        // fewer than getTablaInfo asks for.
        if (descriptor.dimCount() != 1 || descriptor.highBound() - descriptor.lowBound() < 4) {
            throw Error(QStringLiteral("La base de datos de la importación no es válida"));
        }
        const QString codigo = descriptor.at(descriptor.lowBound() + 4).toString().trimmed();
        const QString base = baseDeEntrada(codigo);
        if (base.isEmpty()) {
            throw Error(QStringLiteral("La base de datos %1 no está registrada").arg(codigo.left(20)));
        }
        const VelaParams p = r.parametros();
        ClientDataSet renglones;
        try {
            // A packet that cannot be read is reported with the operation and the parameter,
            // because the error of the data set alone does not say where it came from.
            renglones.setData(r.variant(QLatin1String("ListaASCII")).toByteArray());
        } catch (const Error &error) {
            throw Error(QStringLiteral("%1: ListaASCII no es un paquete de datos: %2")
                            .arg(call.operationName, error.message()));
        }
        r.integer(QLatin1String("ErrorCount"));
        QStringList lineas;
        for (renglones.first(); !renglones.eof(); renglones.next()) {
            // Each row is one line of the file, held in its first field. A row without fields
            // still adds an empty line, so the number of lines stays that of the rows.
            lineas.append(renglones.fieldCount() > 0 ? renglones.fieldAt(0).asString() : QString());
        }
        const auto conexion = m_bases.abre(base);
        const QString tabla = tablaDeBase(conexion->db(), bdTexto(p, "Tabla"));
        int errores = 0;
        // errores is filled in by this call, so the parse has to run before ErrorCount is written.
        // FormatoImpFecha is 1 when the client does not send it.
        const QByteArray packet = ImportaTablaCSV::analiza(
            conexion->db(), tabla, bdTexto(p, "Campos"), bdEntero(p, "FormatoImpFecha", 1), lineas, errores);
        out.beginObject();
        out.name(QLatin1String("ErrorCount")).number(errores);
        out.name(QLatin1String("Result"));
        sistemaEscribePaquete(out, packet);
        out.endObject();
    }

private:
    std::optional<QString> entradaDeUbicacion(const QString &ubicacion)
    {
        // Compares trimmed text without regard to case and gives the code of the entry, or nothing
        // when no entry has the location.
        const QVariant codigo = sqlScalar(
            m_storage.sistema(), QStringLiteral("SELECT DB_CODIGO FROM DB_INFO WHERE upper(DB_DATOS) = ?"),
            {ubicacion.trimmed().toUpper()});
        return codigo.isValid() ? std::optional<QString>(codigo.toString()) : std::nullopt;
    }

    QString baseDeEntrada(const QString &codigo)
    {
        return ImportaTablaServidor::baseDeEntrada(m_storage, m_bases, codigo);
    }

    void exigeConexion(const RequestReader &r)
    {
        // The text must be well formed and name this server, in any case; the user and password in
        // it are not checked here.
        const std::optional<H::Conexion> c = H::leeConexion(r.text(QLatin1String("Conexion")));
        if (!c ||
            c->servidor.compare(QLatin1String(ServerStorage::kServidorLocal), Qt::CaseInsensitive) != 0) {
            throw Error(QStringLiteral("El texto de conexión no es válido"));
        }
    }

    bool usuarioValido(const QString &corto, const QString &clave)
    {
        // An inactive or blocked user finds no row and fails just like an unknown one. A null
        // US_BLOQUEA counts as not blocked.
        QSqlQuery q =
            sqlExec(m_storage.sistema(),
                    QStringLiteral("SELECT US_CLAVE_HASH, US_CLAVE_SAL, US_CLAVE_ITER FROM USUARIO WHERE "
                                   "upper(US_CORTO) = ? AND US_ACTIVO = 'S' AND "
                                   "COALESCE(US_BLOQUEA, 'N') <> 'S'"),
                    {corto.trimmed().toUpper()});
        if (!q.next()) {
            return false;
        }
        ClaveGuardada guardada;
        // The hash and the salt are stored as hexadecimal text and must be bytes again before the
        // check.
        guardada.hash = QByteArray::fromHex(q.value(0).toString().toLatin1());
        guardada.salt = QByteArray::fromHex(q.value(1).toString().toLatin1());
        guardada.iterations = q.value(2).toInt();
        return PasswordHasher::verify(clave, guardada);
    }

    ServerStorage &m_storage;
    RightsTable &m_rights;
    BasesServidor m_bases;
};

} // namespace

// Reads "key=value" pairs parted by ";", with keys in any case and any order. One doubtful pair
// rejects the whole text, so callers never get a half-read connection. For example, Data
// Source=SRV;UID="a;b""c" gives the server SRV and the user a;b"c.
std::optional<BasesDatosHandlers::Conexion> BasesDatosHandlers::leeConexion(const QString &texto)
{
    Conexion c;
    QSet<QString> vistas;
    int i = 0;
    const int n = int(texto.size());
    while (i < n) {
        const int igual = int(texto.indexOf(u'=', i));
        // Text left over without an "=" is an error; a single ";" at the end is not, because the
        // loop has then reached the end.
        if (igual < 0) {
            return std::nullopt;
        }
        const QString clave = texto.mid(i, igual - i).trimmed().toLower();
        i = igual + 1;
        QString valor;
        if (i < n && texto.at(i) == u'"') {
            ++i;
            bool cerrado = false;
            while (i < n) {
                if (texto.at(i) == u'"') {
                    // A doubled quote inside a quoted value stands for one quote; a single one
                    // closes the value.
                    if (i + 1 < n && texto.at(i + 1) == u'"') {
                        valor.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    cerrado = true;
                    break;
                }
                valor.append(texto.at(i++));
            }
            // After the closing quote only ";" or the end may follow, so UID="a"b is refused, as
            // is a quote that is never closed.
            if (!cerrado || (i < n && texto.at(i) != u';')) {
                return std::nullopt;
            }
        } else {
            const int fin = int(texto.indexOf(u';', i));
            valor = texto.mid(i, (fin < 0 ? n : fin) - i);
            // A value without double quotes may not contain "=" or either kind of quote: UID=a=b
            // is refused, while UID="a=b" is read.
            if (valor.contains(u'=') || valor.contains(u'"') || valor.contains(u'\'')) {
                return std::nullopt;
            }
            i = fin < 0 ? n : fin;
        }
        if (i < n) {
            ++i; // the ";"
        }
        // A repeated key is refused rather than letting the first or the last one win.
        if (vistas.contains(clave)) {
            return std::nullopt;
        }
        vistas.insert(clave);
        if (clave == QLatin1String("provider")) {
            c.proveedor = valor;
        } else if (clave == QLatin1String("data source")) {
            // Server and catalogue are trimmed; the user and the password are kept exactly, since
            // a space may be part of them.
            c.servidor = valor.trimmed();
        } else if (clave == QLatin1String("initial catalog")) {
            c.catalogo = valor.trimmed();
        } else if (clave == QLatin1String("uid")) {
            c.usuario = valor;
        } else if (clave == QLatin1String("pwd")) {
            c.clave = valor;
        } else {
            return std::nullopt;
        }
    }
    // The server is the only key that must be present; the others stay empty when they are
    // missing.
    if (!vistas.contains(QStringLiteral("data source"))) {
        return std::nullopt;
    }
    return c;
}

// Reads a text in single quotes as SQL writes it, with an inner quote doubled: 'a''b' gives a'b,
// '' gives an empty text, and 'a'b' gives nothing. An empty result is thus different from a
// malformed text.
std::optional<QString> BasesDatosHandlers::leeEntreComillas(const QString &texto)
{
    if (texto.size() < 2 || !texto.startsWith(u'\'') || !texto.endsWith(u'\'')) {
        return std::nullopt;
    }
    const QString dentro = texto.mid(1, texto.size() - 2);
    QString valor;
    for (int i = 0; i < dentro.size(); ++i) {
        if (dentro.at(i) == u'\'') {
            if (i + 1 >= dentro.size() || dentro.at(i + 1) != u'\'') {
                return std::nullopt;
            }
            // Skips the first quote of a pair, so that the append below adds just one.
            ++i;
        }
        valor.append(dentro.at(i));
    }
    return valor;
}

std::vector<OperationRow> BasesDatosHandlers::operaciones(ServerStorage &storage, RightsTable &rights)
{
    // The handlers share this one service and keep it alive after the function returns.
    const auto servicio = std::make_shared<BasesDatosServicio>(storage, rights);
    using S = BasesDatosServicio;
    std::vector<OperationRow> rows;
    // Tells where the right is checked. Only Asistente is checked before the method runs; with
    // PorTipo and Tablas the method does it itself, because it first needs the type from the
    // parameters or the bit of its tool.
    enum class Derecho { Asistente, PorTipo, Tablas };
    const auto add = [&](const char *operation, Derecho derecho,
                         void (S::*method)(OperationCall &, JsonWriter &)) {
        // The row asks for a session and names no right of its own, so a method added as PorTipo
        // or Tablas must make its own check or it is open to any session.
        rows.push_back({QString::fromLatin1(operation), Acceso::ConSesion, 0, 0,
                        [servicio, method, derecho](OperationCall &call, JsonWriter &out) {
                            if (derecho == Derecho::Asistente) {
                                servicio->exigeAlgunAsistente(call);
                            }
                            ((*servicio).*method)(call, out);
                        },
                        false});
    };
    const Derecho A = Derecho::Asistente;
    const Derecho T = Derecho::PorTipo;
    add("EsBDEmpleados", A, &S::esBDEmpleados);
    add("EsBDSeleccion", A, &S::esBDSeleccion);
    add("EsBDAgregada", A, &S::esBDAgregada);
    add("NoEsBDSeleccionVisitantes", A, &S::noEsBDSeleccionVisitantes);
    add("NoEsBDCardoVisitantes", A, &S::noEsBDCardoVisitantes);
    add("ExisteBD_DBINFO", A, &S::existeBDDBInfo);
    add("ExistenEspeciales", A, &S::existenEspeciales);
    add("GetBDFromDB_INFO", A, &S::getBDFromDBInfo);
    add("GetPathSQLServer", A, &S::getPathSQLServer);
    add("CrearBDEmpleados", T, &S::crearBD);
    add("CrearEstructuraBD", T, &S::crearEstructura);
    // Five operation names share this method, since crearEstructura has already loaded what each
    // of them stands for; each just confirms that the structure is there.
    add("CreaInicialesTabla", T, &S::confirmaEstructura);
    add("CreaSugeridosTabla", T, &S::confirmaEstructura);
    add("CreaDiccionarioTabla", T, &S::confirmaEstructura);
    add("CreaEspeciales", T, &S::creaEspeciales);
    add("PrepararPresupuestos", T, &S::confirmaEstructura);
    add("CatalogosPresupuestos", T, &S::confirmaEstructura);
    add("EmpleadosPresupuestos", T, &S::empleadosPresupuestos);
    add("OptimizarPresupuestos", T, &S::optimizar);
    // The two registration names do the same work, so calling both for one database makes the
    // second fail, as it is already in the catalogue.
    add("EmpGrabarDBSistema", T, &S::registra);
    add("GrabaDB_INFO", T, &S::registra);
    add("ConectarseServidor", A, &S::conectarseServidor);
    add("GetConexion", A, &S::getConexion);
    add("GetLogicalName", A, &S::getLogicalName);
    add("BackupDB", A, &S::backupDB);
    add("RestoreDB", A, &S::restoreDB);
    add("DepurarTabla", A, &S::depurarTabla);
    add("ShrinkDB", A, &S::shrinkDB);
    add("GetDBSize", A, &S::getDBSize);
    add("GetDataLogSize", A, &S::getDataLogSize);
    add("GetTablasBD", Derecho::Tablas, &S::getTablasBD);
    add("GetCamposTabla", Derecho::Tablas, &S::getCamposTabla);
    add("GetCamposLlaveTabla", Derecho::Tablas, &S::getCamposLlaveTabla);
    add("GetTablaInfo", Derecho::Tablas, &S::getTablaInfo);
    add("ImportarTablaCSVGetASCII", Derecho::Tablas, &S::importarTablaCSVGetASCII);
    return rows;
}

} // namespace cardo
