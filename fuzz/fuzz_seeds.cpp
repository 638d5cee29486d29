// Writes the seed corpus of each fuzz target into <folder>/<target>/: packets made the way the
// data set tests make them (flat and with nested rows), the replies and requests of the codec
// and server tests, INI texts and import lines.
#include "foundation/client_data_set.h"
#include "foundation/field.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// Every failure ends the program with code 1, so a run that returns 0 has written all of its
// seeds. An existing seed of the same name is truncated and written anew.
void seedWrite(const QString &folder, const char *target, const char *name, const QByteArray &bytes)
{
    const QDir dir(folder + QLatin1Char('/') + QLatin1String(target));
    // QFile::open() creates no folders, so the path has to exist before the file is opened.
    QDir().mkpath(dir.path());
    QFile file(dir.filePath(QLatin1String(name)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "no se pudo escribir %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// Builds three rows over six field types. Row 1 holds 1, "Año 1", 100.5 and true, row 2 holds 2,
// "Año 2", 201.0 and false. CB_FEC_ING and CB_MONTO are never set, so the packet also carries
// fields without a value.
QByteArray seedFlatPacket()
{
    cardo::ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("CB_CODIGO"), cardo::FieldType::Integer, 0, true});
    ds.addFieldDef({QStringLiteral("CB_NOMBRE"), cardo::FieldType::String, 10});
    ds.addFieldDef({QStringLiteral("CB_SALARIO"), cardo::FieldType::Float});
    ds.addFieldDef({QStringLiteral("CB_FEC_ING"), cardo::FieldType::Date});
    ds.addFieldDef({QStringLiteral("CB_ACTIVO"), cardo::FieldType::Boolean});
    ds.addFieldDef({QStringLiteral("CB_MONTO"), cardo::FieldType::Currency});
    ds.createDataSet();
    for (int i = 1; i <= 3; ++i) {
        ds.append();
        ds.field(QStringLiteral("CB_CODIGO")).setAsInteger(i);
        ds.field(QStringLiteral("CB_NOMBRE")).setAsString(QString::fromUtf8("Año %1").arg(i));
        ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(i * 100.5);
        ds.field(QStringLiteral("CB_ACTIVO")).setAsBoolean(i % 2 == 1);
        ds.post();
    }
    return ds.data();
}

// Builds master rows whose number of detail rows grows: row 1 has none, row 2 has "L2.1", row 3
// has "L3.1" and "L3.2". The packet so covers an empty nested set as well as filled ones.
QByteArray seedNestedPacket()
{
    cardo::ClientDataSet ds;
    ds.addFieldDef({QStringLiteral("ID"), cardo::FieldType::Integer});
    ds.addFieldDef({QStringLiteral("NOMBRE"), cardo::FieldType::String, 10});
    cardo::FieldDef detail{QStringLiteral("DETALLE"), cardo::FieldType::DataSet};
    detail.nestedFields = {{QStringLiteral("LINEA"), cardo::FieldType::Integer},
                           {QStringLiteral("TEXTO"), cardo::FieldType::String, 8},
                           {QStringLiteral("MONTO"), cardo::FieldType::Currency}};
    ds.addFieldDef(detail);
    ds.createDataSet();
    cardo::ClientDataSet lines;
    // Bound once, outside the loop: the same detail set serves the three master rows.
    lines.setDataSetField(&ds.field(QStringLiteral("DETALLE")));
    for (int i = 1; i <= 3; ++i) {
        ds.append();
        ds.field(QStringLiteral("ID")).setAsInteger(i);
        ds.field(QStringLiteral("NOMBRE")).setAsString(QStringLiteral("M%1").arg(i));
        // The detail rows are appended and posted while the master row is still being inserted;
        // ds.post() comes after them.
        for (int l = 1; l < i; ++l) {
            lines.append();
            lines.field(QStringLiteral("LINEA")).setAsInteger(l);
            lines.field(QStringLiteral("TEXTO")).setAsString(QStringLiteral("L%1.%2").arg(i).arg(l));
            lines.post();
        }
        ds.post();
    }
    return ds.data();
}

} // namespace

// Returns 2 on a wrong argument count, before anything is written.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "uso: fuzz_seeds <carpeta>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QByteArray flat = seedFlatPacket();
    seedWrite(folder, "fuzz_data_packet", "plano", flat);
    seedWrite(folder, "fuzz_data_packet", "anidado", seedNestedPacket());
    // The first half of a good packet, so the decoder meets data that ends too early.
    seedWrite(folder, "fuzz_data_packet", "cortado", flat.left(flat.size() / 2));

    seedWrite(folder, "fuzz_json_reply", "b",
              R"({"Result":{"Datos":{"tipo":"varEmpty"},"Intentos":0,"Result":4},"Error":false})");
    // Here "Result" is a string that itself holds JSON text, while in the seed before it is an
    // object.
    seedWrite(folder, "fuzz_json_reply", "a",
              R"({"Result":"{\"ErrorCount\":0,\"Datos\":[1,\"x\",2.5]}","Error":false})");
    seedWrite(folder, "fuzz_json_reply", "error",
              R"({"Result":{},"Error":true,"ErrorDescription":"No tiene derecho"})");
    seedWrite(
        folder, "fuzz_json_reply", "arreglo",
        R"({"tipo":"varArray","bajo":0,"valores":[{"tipo":"varInteger","valor":1},{"tipo":"varOleStr","valor":"\u00f1"}]})");
    seedWrite(folder, "fuzz_json_reply", "stream", R"({"tipo":"VarStream","valor":"AAEC"})");

    // The request target returns at once on anything but a JSON object, so both of its seeds are
    // complete objects.
    seedWrite(
        folder, "fuzz_request_reader", "login",
        R"({"NombreCorto":"ADMIN","Clave":"x","ComputerName":"PC","AllowReentry":false,"Intentos":"0","lRegistrarIngresoLogin":true})");
    seedWrite(
        folder, "fuzz_request_reader", "consulta",
        R"({"Empresa":{"tipo":"varArray","bajo":0,"valores":[]},"sSQL":"SELECT 1","bDerechoCampoConfi":false,"FechaInicial":"2024-01-31"})");

    seedWrite(folder, "fuzz_ini_document", "config",
              "[Servidor]\r\nURL=http://127.0.0.1:8090/SistemaCardoAPI/\r\nTimeout=30\r\n\r\n; "
              "comentario\r\n[Usuario]\r\nNombre=ADMIN\r\n");
    // Bare line feeds, a key before any section, a repeated section, and keys that differ only in
    // case.
    seedWrite(folder, "fuzz_ini_document", "raro", "sin seccion=1\n[A]\nB=\"con comillas\"\n[A]\nb=2\n");

    // Mixes CR LF with a bare LF and has the single bytes D1 and F1, which are letters in
    // Windows-1252 but not valid UTF-8 here.
    seedWrite(folder, "fuzz_import_file", "lineas",
              "00001,PEREZ,JUAN,1500.00\r\n00002,LOPEZ,ANA,1200.50\n\xd1o\xf1o\r\n");
    seedWrite(folder, "fuzz_import_file", "vacio", "");
    return 0;
}
