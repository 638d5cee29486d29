/*
 * Writes the rows of an import packet into a table of one of the server's databases. aplica takes
 * the process call, finds the database through its catalogue entry, picks the packet out of the
 * parameters or the list, and hands it to importa. importa compares the packet's fields with the
 * table that definicion reads from the metadata, copies the rows to write into a local data set
 * and passes that set's delta to the generic writer inside one transaction. Problems found on the
 * way are thrown as Error before the commit, so the order of check, copy, write and commit
 * matters.
 */
#include "appserver/sistema/importa_tabla_servidor.h"

#include "appserver/core/sql_dialect.h"
#include "appserver/core/data_set_operations.h"
#include "appserver/core/request_reader.h"
#include "appserver/core/server_storage.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/sql_transaction.h"
#include "appserver/sistema/bases_servidor.h"
#include "foundation/client_data_set.h"
#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/vela_params.h"

#include <QRegularExpression>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace cardo {

namespace {

using Its = ImportaTablaServidor;

// The values of the key columns of the current row, as one text.
QString itsLlave(const ClientDataSet &ds, const std::vector<int> &campos)
{
    // Each value ends in 0x1f, so the keys (1, 23) and (12, 3) give different texts, and a null is
    // written as \x01, which keeps it apart from an empty text.
    QString texto;
    for (const int c : campos) {
        const Field &f = ds.fieldAt(c);
        texto += f.isNull() ? QStringLiteral("\x01") : f.asString();
        texto += QChar(0x1f);
    }
    return texto;
}

// The pointer refers into p, so it holds only while p lives unchanged; nullptr when the parameter
// is absent.
const VelaParam *itsParametro(const VelaParams &p, const char *nombre)
{
    const int i = p.indexOf(QLatin1String(nombre));
    return i < 0 ? nullptr : &p.at(i);
}

} // namespace

// Works on the start of the upper-cased declaration; whatever matches no branch, a text without a
// width included, becomes Memo. tamano stays 0 except for texts with a width, where it is held
// within 1 to 8000: VARCHAR(9000) gives 8000.
FieldType ImportaTablaServidor::tipoColumna(const QString &declarado, int &tamano)
{
    const QString t = declarado.toUpper();
    tamano = 0;
    static const QRegularExpression conTamano(QStringLiteral("^(VAR)?CHAR\\s*\\((\\d+)\\)"));
    const QRegularExpressionMatch m = conTamano.match(t);
    if (m.hasMatch()) {
        tamano = std::clamp(m.captured(2).toInt(), 1, 8000);
        return FieldType::String;
    }
    if (t.startsWith(QLatin1String("SMALLINT"))) {
        return FieldType::SmallInt;
    }
    if (t.startsWith(QLatin1String("INT")) || t.startsWith(QLatin1String("BIGINT"))) {
        return FieldType::Integer;
    }
    // Tested before DATE, since DATETIME begins with it as well and would otherwise be typed as a
    // plain date.
    if (t.startsWith(QLatin1String("DATETIME")) || t.startsWith(QLatin1String("TIMESTAMP"))) {
        return FieldType::DateTime;
    }
    if (t.startsWith(QLatin1String("DATE"))) {
        return FieldType::Date;
    }
    if (t.startsWith(QLatin1String("NUMERIC")) || t.startsWith(QLatin1String("DECIMAL")) ||
        t.startsWith(QLatin1String("REAL")) || t.startsWith(QLatin1String("FLOAT")) ||
        t.startsWith(QLatin1String("DOUBLE"))) {
        return FieldType::Float;
    }
    if (t.startsWith(QLatin1String("BLOB"))) {
        return FieldType::Blob;
    }
    return FieldType::Memo;
}

TableDef ImportaTablaServidor::definicion(const QSqlDatabase &db, const QString &tabla)
{
    QString nombre;
    // The caller's name is only compared; what goes on to later queries is the spelling found in
    // the list of tables.
    for (const QString &t : SqlDialect::tables(db)) {
        if (t.compare(tabla.trimmed(), Qt::CaseInsensitive) == 0) {
            nombre = t;
            break;
        }
    }
    if (nombre.isEmpty()) {
        throw Error(QStringLiteral("La tabla %1 no existe en la base de datos").arg(tabla.left(60)));
    }
    TableDef def;
    def.name = nombre;
    // Key columns are gathered with their position so that the key follows that position and not
    // the order of listing: (2, A) and (1, B) sort to the key B, A.
    std::vector<std::pair<int, QString>> llave;
    for (const SqlDialect::ColumnInfo &info : SqlDialect::columns(db, def.name)) {
        int tamano = 0;
        const FieldType tipo = tipoColumna(info.declaredType, tamano);
        def.columns.push_back(columna(info.name, tipo, tamano));
        if (info.keyPosition > 0) {
            llave.emplace_back(info.keyPosition, info.name);
        }
    }
    std::sort(llave.begin(), llave.end());
    for (const auto &k : llave) {
        def.key.append(k.second);
    }
    return def;
}

QString ImportaTablaServidor::baseDeEntrada(ServerStorage &storage, const BasesServidor &bases,
                                            const QString &codigo)
{
    const QString datos =
        sqlScalar(storage.sistema(), QStringLiteral("SELECT DB_DATOS FROM DB_INFO WHERE DB_CODIGO = ?"),
                  {codigo.trimmed()})
            .toString();
    // DB_DATOS must begin with the local server's name and a point; what follows is the database
    // name, and it is returned only if bases knows it.
    const QString prefijo = QLatin1String(ServerStorage::kServidorLocal) + QLatin1Char('.');
    if (!datos.startsWith(prefijo, Qt::CaseInsensitive)) {
        return {};
    }
    const QString nombre = datos.mid(prefijo.size());
    return bases.existe(nombre) ? nombre : QString();
}

// Runs in stages: match the packet's fields to columns, gather defaults and existing keys, copy
// the accepted rows into filas, then write them all at once. encimar enters twice, once to let
// existing keys through and once to make their inserts replace.
ImportaTablaServidor::Resultado ImportaTablaServidor::importa(const QSqlDatabase &db, const QString &base,
                                                              const QString &tabla, const QByteArray &paquete,
                                                              bool encimar, const QStringList &ignorar,
                                                              const QString &columnaErrores)
{
    const TableDef tablaDef = definicion(db, tabla);
    if (tablaDef.key.isEmpty()) {
        throw Error(
            QStringLiteral("La tabla %1 no tiene llave primaria; no se puede importar").arg(tablaDef.name));
    }
    ClientDataSet origen;
    try {
        origen.setData(paquete);
    } catch (const Error &error) {
        throw Error(
            QStringLiteral("Los datos a importar no son un paquete de datos: %1").arg(error.message()));
    }

    // The columns written: the packet's, as the table names and types them.
    TableDef escritura;
    escritura.name = tablaDef.name;
    // desdeOrigen[i] is the packet field that feeds escritura.columns[i]. With the fields RENGLON,
    // A, B and RENGLON ignored, it holds 1, 2.
    std::vector<int> desdeOrigen;
    for (int i = 0; i < origen.fieldCount(); ++i) {
        const QString nombre = origen.fieldAt(i).fieldName();
        if (ignorar.contains(nombre, Qt::CaseInsensitive)) {
            continue;
        }
        const int c = tablaDef.column(nombre);
        if (c < 0) {
            throw Error(
                QStringLiteral("El campo %1 no existe en la tabla %2").arg(nombre.left(60), tablaDef.name));
        }
        if (escritura.column(nombre) >= 0) {
            throw Error(
                QStringLiteral("El campo %1 está repetido").arg(tablaDef.columns[std::size_t(c)].name));
        }
        escritura.columns.push_back(tablaDef.columns[std::size_t(c)]);
        desdeOrigen.push_back(i);
    }
    for (const QString &k : tablaDef.key) {
        if (escritura.column(k) < 0) {
            throw Error(QStringLiteral("Los campos llave: %1 deben incluirse en la importación")
                            .arg(tablaDef.key.join(QStringLiteral(", "))));
        }
    }
    escritura.key = tablaDef.key;

    // A null for a column that needs a value takes the column's default, as an insert without
    // that column would.
    QHash<QString, QString> omisiones;
    {
        for (const SqlDialect::ColumnInfo &info : SqlDialect::columns(db, tablaDef.name)) {
            if (info.notNull && !info.defaultValue.isNull()) {
                QString literal = info.defaultValue.toString().trimmed();
                // A text default comes as an SQL literal, so its outer quotes go and doubled ones
                // become single: 'O''K' is kept as O'K.
                if (literal.size() >= 2 && literal.startsWith(u'\'') && literal.endsWith(u'\'')) {
                    literal =
                        literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
                }
                omisiones.insert(info.name.toUpper(), literal);
            }
        }
    }

    ClientDataSet filas;
    for (const TableColumn &c : escritura.columns) {
        filas.addFieldDef({c.name, c.type, c.size});
    }
    filas.createDataSet();
    std::vector<int> llaveFilas;
    for (const QString &k : escritura.key) {
        llaveFilas.push_back(escritura.column(k));
    }

    // The keys already in the table, read with the same types.
    TableDef soloLlave;
    soloLlave.name = tablaDef.name;
    std::vector<int> llaveLeida;
    // soloLlave holds just the key columns in key order, so their indexes are 0, 1, 2 and so on,
    // and itsLlave builds its text in the same order as it does for filas.
    for (const QString &k : tablaDef.key) {
        soloLlave.columns.push_back(tablaDef.columns[std::size_t(tablaDef.column(k))]);
        llaveLeida.push_back(int(llaveLeida.size()));
    }
    soloLlave.key = tablaDef.key;
    QSet<QString> existentes;
    {
        ClientDataSet leidas;
        leidas.setData(DataSetOperations::readTable(db, soloLlave));
        for (leidas.first(); !leidas.eof(); leidas.next()) {
            existentes.insert(itsLlave(leidas, llaveLeida));
        }
    }

    // The field belongs to origen and shows the value of its current row, so one lookup serves the
    // whole loop. It is looked up in the packet, so it works even when ignorar keeps the column
    // out of the write.
    const Field *errores = columnaErrores.isEmpty() ? nullptr : origen.findField(columnaErrores);
    Resultado resultado;
    QSet<QString> vistas;
    int renglon = 0;
    for (origen.first(); !origen.eof(); origen.next()) {
        // Counted before the skip, so messages give the row's place in the packet.
        ++renglon;
        if (errores != nullptr && !errores->isNull() && errores->asInteger() > 0) {
            continue;
        }
        filas.append();
        for (std::size_t i = 0; i < desdeOrigen.size(); ++i) {
            const Field &desde = origen.fieldAt(desdeOrigen[i]);
            Field &hacia = filas.fieldAt(int(i));
            try {
                if (desde.isNull()) {
                    // Key columns take their default here too, which is why the check for null
                    // keys comes after this loop.
                    const auto omision = omisiones.constFind(hacia.fieldName().toUpper());
                    if (omision != omisiones.cend()) {
                        hacia.setAsString(*omision);
                    } else {
                        hacia.clear();
                    }
                } else {
                    const TableColumn &columna = escritura.columns[i];
                    // A text over the column's width is an error and is not cut; the catch below
                    // adds the row and field to the message, and the import ends.
                    if (columna.type == FieldType::String && columna.size > 0 &&
                        desde.asString().size() > columna.size) {
                        throw Error(QStringLiteral("el valor excede %1 caracteres").arg(columna.size));
                    }
                    hacia.setValue(desde.value());
                }
            } catch (const Error &error) {
                throw Error(QStringLiteral("Renglón %1, campo %2: %3")
                                .arg(renglon)
                                .arg(hacia.fieldName(), error.message()));
            }
        }
        for (const int k : llaveFilas) {
            if (filas.fieldAt(k).isNull()) {
                throw Error(QStringLiteral("Renglón %1: el campo llave %2 no puede quedar vacío")
                                .arg(renglon)
                                .arg(filas.fieldAt(k).fieldName()));
            }
        }
        const QString llave = itsLlave(filas, llaveFilas);
        // The first accepted row with a key wins; later ones are dropped and counted in
        // conservados, as are keys of the table when encimar is off. With 9 in the table and the
        // packet bringing 7, 7, 9, the counts are 1 added and 2 kept; with encimar, 1 added, 1
        // replaced and 1 kept.
        if (vistas.contains(llave) || (!encimar && existentes.contains(llave))) {
            filas.cancel();
            ++resultado.conservados;
            continue;
        }
        vistas.insert(llave);
        filas.post();
        if (existentes.contains(llave)) {
            ++resultado.reemplazados;
        } else {
            ++resultado.agregados;
        }
    }
    if (filas.changeCount() == 0) {
        return resultado;
    }

    DeltaOptions opciones;
    opciones.database = base;
    // Every row of filas was appended, so the delta holds inserts only; this option is what lets
    // them overwrite rows with the same key.
    opciones.insertReplaces = encimar;
    opciones.inTransaction = true;
    // Opened outside applyDelta so that the error count can be read before the commit; one refused
    // row is enough to leave without it.
    SqlTransaction transaccion(db);
    const DeltaResult escrito = DataSetOperations::applyDelta(
        db, TableCatalog{}, escritura, DataSetOperations::decodeDelta(filas.delta()), opciones);
    if (escrito.errorCount > 0) {
        const PacketContent rechazos = DataPacket::decode(escrito.reconcile);
        throw Error(
            QStringLiteral("No se importó ningún registro: la tabla %1 rechazó %2 renglones; el primero: %3")
                .arg(tablaDef.name)
                .arg(escrito.errorCount)
                .arg(rechazos.messages.empty() ? QString() : rechazos.messages.front()));
    }
    transaccion.commit();
    return resultado;
}

ImportaTablaServidor::Hechos ImportaTablaServidor::aplica(ServerStorage &storage, const OperationCall &call,
                                                          int proceso, const OleVariant &valores,
                                                          const OleVariant &lista)
{
    // Other processes get an empty result before the request is read, so the step can be called
    // for any of them.
    if (proceso != kProcesoImportarXML && proceso != kProcesoImportarCSV) {
        return {};
    }
    const RequestReader r(call.request, call.operationName);
    const OleVariant descriptor = r.array(QLatin1String("Empresa"));
    // The catalogue code is the fifth element, counted from the array's own low bound, which need
    // not be 0.
    const QString codigo = descriptor.at(descriptor.lowBound() + 4).toString().trimmed();
    BasesServidor bases(storage);
    const QString base = baseDeEntrada(storage, bases, codigo);
    if (base.isEmpty()) {
        throw Error(
            QStringLiteral("La base de datos %1 no está registrada en este servidor").arg(codigo.left(20)));
    }
    VelaParams p;
    p.setVarValues(valores);
    const VelaParam *tabla = itsParametro(p, "Tabla");
    if (tabla == nullptr || tabla->value.toString().trimmed().isEmpty()) {
        throw Error(QStringLiteral("Debe seleccionar la tabla destino"));
    }
    QByteArray paquete;
    bool encimar = false;
    if (proceso == kProcesoImportarXML) {
        const VelaParam *datos = itsParametro(p, "DatosTabla");
        if (datos == nullptr || !datos->value.isByteArray()) {
            throw Error(QStringLiteral("No se recibieron los datos de la tabla a importar"));
        }
        paquete = datos->value.toByteArray();
        const VelaParam *modo = itsParametro(p, "Encimar");
        encimar = modo != nullptr && !modo->value.isNull() && modo->value.toBool();
    } else {
        if (!lista.isByteArray()) {
            throw Error(QStringLiteral("No se recibieron los renglones a importar"));
        }
        paquete = lista.toByteArray();
    }
    const auto conexion = bases.abre(base);
    // A CSV packet does not overwrite. RENGLON, NUM_ERROR and DESC_ERROR, the columns
    // ImportaTablaCSV::analiza appends, are kept out of the write, while NUM_ERROR still decides
    // which rows are skipped.
    const Resultado hecho =
        proceso == kProcesoImportarXML
            ? importa(conexion->db(), base, tabla->value.toString(), paquete, encimar)
            : importa(conexion->db(), base, tabla->value.toString(), paquete, false,
                      {QStringLiteral("RENGLON"), QStringLiteral("NUM_ERROR"), QStringLiteral("DESC_ERROR")},
                      QStringLiteral("NUM_ERROR"));
    // Read again for the table's name as the database spells it, which the log line shows.
    const TableDef def = definicion(conexion->db(), tabla->value.toString());
    std::vector<QString> lineas{QStringLiteral("Tabla %1 de la base de datos %2: %3 registros agregados, %4 "
                                               "reemplazados")
                                    .arg(def.name, codigo)
                                    .arg(hecho.agregados)
                                    .arg(hecho.reemplazados)};
    if (hecho.conservados > 0) {
        lineas.push_back(
            QStringLiteral("%1 registros ya existían y no se importaron").arg(hecho.conservados));
    }
    // Rows skipped for their NUM_ERROR are in none of the three counts: of 10 rows with 2 marked
    // and 3 already present, 5 are added, 3 are kept and the total is 8.
    return {lineas, hecho.agregados + hecho.reemplazados + hecho.conservados};
}

} // namespace cardo
