#include "appserver/core/sql_exec.h"
#include "appserver/demo_company.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "process/arrancadores_procesos.h"
#include "process/dm_procesos.h"
#include "process/importa_archivo.h"
#include "server_api/procesos/procesos_derechos.h"
#include "server_api/e2e/tests/end_to_end_support.h"

#include <QFile>
#include <QTemporaryDir>

namespace cardo {

// The stand-in server on a loopback port, signed in as USUARIO in the demo company, with the
// process module and its list operations.
class ListasArrancadoresTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        endToEndEntra(QStringLiteral("USUARIO"), appserverTestUsuarioClave());
        dm = std::make_unique<DmProcesos>([] {
            ContextoProceso contexto = ContextoProceso::de(demoUsuario(), 2, QStringLiteral("PC-E2E"));
            contexto.baseDatosImportacion = [] { return demoUsuario(); };
            return contexto;
        });
        ActivosArrancadores activos;
        activos.periodo = [](VelaParams &p) { p.addInteger(QStringLiteral("Numero"), 5); };
        activos.imss = [](VelaParams &p) { p.addInteger(QStringLiteral("IMSSMes"), 3); };
        activos.sistema = [](VelaParams &p) { p.addInteger(QStringLiteral("EmpleadoActivo"), 77); };
        activos.loginAD = [] { return false; };
        arrancadores = std::make_unique<ArrancadoresProcesos>(*dm, activos);
        ASSERT_TRUE(archivos.isValid());
    }

    void TearDown() override
    {
        arrancadores.reset();
        dm.reset();
        EndToEndTest::TearDown();
    }

    QString escribe(const QString &nombre, const QByteArray &contenido)
    {
        const QString ruta = archivos.filePath(nombre);
        QFile file(ruta);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contenido);
        return ruta;
    }

    static VelaParams conArchivo(const QString &ruta)
    {
        VelaParams parametros;
        parametros.addString(QStringLiteral("Archivo"), ruta);
        return parametros;
    }

    // The values of one field of the visible rows, in their order.
    static QStringList columna(ClientDataSet &ds, const QString &campo, bool displayText = true)
    {
        QStringList valores;
        for (ds.first(); !ds.eof(); ds.next()) {
            const Field &f = ds.field(campo);
            valores << (displayText ? f.displayText() : f.editText());
        }
        return valores;
    }

    ListasArrancadores &listas() { return arrancadores->listas(); }

    std::unique_ptr<DmProcesos> dm;
    std::unique_ptr<ArrancadoresProcesos> arrancadores;
    QTemporaryDir archivos;
};

// Every pre-load and import list that a starter's row names is looked up by the name its wizard
// calls and reaches a server operation of its module (the supervisors' list calls none).
TEST(ListasArrancadoresTabla, everyListOperationOfTheTableHasItsServerOperation)
{
    const struct
    {
        const char *nombre;
        TipoListaArrancador tipo;
        const char *servidor;
    } cases[] = {
        {"ImportarKardexGetListaASCII", TipoListaArrancador::PreCarga, "ImportarKardexGetASCII"},
        {"ImportarKardexGetLista", TipoListaArrancador::Importacion, "ImportarKardexGetLista"},
        {"ImportarAltasGetASCIICatalogos", TipoListaArrancador::PreCarga, "ImportarAltasValidaCatalogos"},
        {"RenumeraVerificaListaASCII", TipoListaArrancador::PreCarga, "RenumeraValidaASCII"},
        {"RenumeraEmpleadosGetLista", TipoListaArrancador::Verificacion, "RenumeraGetLista"},
        {"ImportarMovGetListaASCII", TipoListaArrancador::PreCarga, "ImportarMovimientosGetASCII"},
        {"ImportarCedulasFonacotGetListaASCII", TipoListaArrancador::PreCarga,
         "ImportarCedulasFonacotGetASCII"},
        {"ImportarClasificacionesTemporalesGetLista", TipoListaArrancador::Importacion,
         "GetClasificacionTempGetLista"},
        {"ImportarEmpSupervisorGetLista", TipoListaArrancador::Importacion, ""},
        {"CancelarPermisosGlobalesGetLista", TipoListaArrancador::Verificacion,
         "CancelarPermisosGlobalesGetLista"},
        {"VerificarEmpleadosCedulaFonacot", TipoListaArrancador::Otra, "VerificarEmpleadosCedulaFonacot"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nombre);
        const std::optional<OperacionListaArrancador> o =
            ListasArrancadores::busca(QString::fromLatin1(c.nombre));
        ASSERT_TRUE(o.has_value());
        EXPECT_EQ(o->tipo, c.tipo);
        EXPECT_EQ(o->servidor, QString::fromLatin1(c.servidor));
    }
    EXPECT_FALSE(ListasArrancadores::busca(QStringLiteral("NoExisteGetListaASCII")).has_value());

    int preCargas = 0;
    int importaciones = 0;
    for (const ArrancadorProceso &fila : ArrancadoresTabla::arrancadores()) {
        for (const OperacionListaArrancador &o : ListasArrancadores::operaciones(fila)) {
            SCOPED_TRACE(o.nombre.toStdString());
            if (o.tipo != TipoListaArrancador::PreCarga && o.tipo != TipoListaArrancador::Importacion) {
                continue;
            }
            (o.tipo == TipoListaArrancador::PreCarga ? preCargas : importaciones) += 1;
            if (!o.servidor.isEmpty()) {
                EXPECT_NE(ArrancadoresProcesos::operacionDe(fila.modulo, o.servidor), nullptr);
            }
        }
    }
    EXPECT_EQ(preCargas, 17); // ImportarMovGetListaASCII is named by two rows
    EXPECT_EQ(importaciones, 8);
    for (const char *siempre : {"RenumeraVerificaListaASCII", "ImportarAltasGetASCIICatalogos",
                                "ImportarPagoRecibosGetListaASCII"}) {
        EXPECT_TRUE(ListasArrancadores::leeSiempre(QString::fromLatin1(siempre))) << siempre;
    }
    EXPECT_FALSE(ListasArrancadores::leeSiempre(QStringLiteral("ImportarKardexGetListaASCII")));
}

// Every pre-load of the table against the stand-in server: one parsed row per line sent (the
// credit schedule's header line not sent), the blank lines counted in ErrorCount, and the
// error filter showing only them.
TEST_F(ListasArrancadoresTest, everyPreLoadParsesTheFileAndCountsItsErrors)
{
    const QString archivo = escribe(QStringLiteral("lineas.txt"), "11,a\r\n\r\n13,c\r\n   \r\n15,e");
    const QString movimientos = escribe(QStringLiteral("Movimien.Dat"), "1,10,5.00,\"Pe\xA4"
                                                                        "a\"\r\n\r\n");
    bool derechoImportar = false;
    int vistas = 0;
    for (const ArrancadorProceso &fila : ArrancadoresTabla::arrancadores()) {
        for (const OperacionListaArrancador &o : ListasArrancadores::operaciones(fila)) {
            if (o.tipo != TipoListaArrancador::PreCarga) {
                continue;
            }
            SCOPED_TRACE(o.nombre.toStdString());
            ++vistas;
            // The HR files (the courses taken too) and the temporary classifications, with a
            // layout of their own, are parsed by their fields (their tests are the import
            // wizards'); a table's CSV file, against its table (its tests are the database tools').
            static const QStringList conLayout = {
                QStringLiteral("ImportarTablaCSVGetListaASCII"),
                QStringLiteral("ImportarKardexGetListaASCII"),
                QStringLiteral("ImportarAltasGetListaASCII"),
                QStringLiteral("ImportarAltasGetASCIICatalogos"),
                QStringLiteral("RenumeraVerificaListaASCII"),
                QStringLiteral("ImportarAhorrosPrestamosGetListaASCII"),
                QStringLiteral("ImportarCorreoEmpresarialGetListaASCII"),
                QStringLiteral("ImportarEmpSupervisorGetListaASCII"),
                QStringLiteral("ImportarOrganigramaGetListaASCII"),
                QStringLiteral("ImportarAsistenciaSesionesGetListaASCII"),
                QStringLiteral("ImportarClasificacionesTemporalesGetListaASCII"),
                QStringLiteral("ImportarEnrolamientoMasivoGetListaASCII")};
            if (conLayout.contains(o.nombre)) {
                continue;
            }
            dm->setErrorCount(0);
            ClientDataSet &ds = dm->cdsDataSet();
            if (o.nombre == QLatin1String("ImportarMovGetListaASCII")) {
                // The movements file has its layout, read in the OEM code page its export writes;
                // the active values go with the parse.
                VelaParams delimitado = conArchivo(movimientos);
                delimitado.addInteger(QStringLiteral("Formato"), 1);
                // The parse runs under the import's right (98), which the demo's users lack.
                if (!derechoImportar) {
                    EXPECT_THROW(listas().getListaASCII(o.nombre, delimitado, true), Error);
                    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 98,
                                                   1);
                    derechoImportar = true;
                }
                listas().getListaASCII(o.nombre, delimitado, true);
                EXPECT_EQ(columna(ds, QStringLiteral("MO_REFEREN")),
                          (QStringList{QString::fromUtf8("Peña"), QString()}));
                EXPECT_EQ(columna(ds, QStringLiteral("DESC_ERROR")),
                          (QStringList{QString(), QString::fromUtf8("Renglón vacío")}));
                EXPECT_EQ(dm->errorCount(), 1);
                EXPECT_GE(delimitado.indexOf(QStringLiteral("EmpleadoActivo")), 0);
                continue;
            }
            if (o.nombre == QLatin1String("ImportarPagoRecibosGetListaASCII")) {
                // The receipts file has its layout too: employee, company digit, type and number.
                VelaParams recibos =
                    conArchivo(escribe(QStringLiteral("RECIBOS.DAT"), "1,,1,5\r\n1,X,1,5\r\n"));
                recibos.addInteger(QStringLiteral("Formato"), 1);
                recibos.addInteger(QStringLiteral("Tipo"), 1);
                recibos.addInteger(QStringLiteral("Numero"), 5);
                EXPECT_THROW(listas().getListaASCII(o.nombre, recibos, true), Error);
                server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 271, 1);
                listas().getListaASCII(o.nombre, recibos, true);
                EXPECT_EQ(dm->errorCount(), 2);
                EXPECT_EQ(columna(ds, QStringLiteral("CB_DIGITO")),
                          (QStringList{QString(), QStringLiteral("X")}));
                continue;
            }
            if (o.nombre == QLatin1String("ImportarCedulasFonacotGetListaASCII")) {
                // The credit schedule has its layouts: the header line stays home, each other line
                // is parsed with its errors, under the import's right.
                VelaParams cedula = conArchivo(escribe(QStringLiteral("cedula.csv"),
                                                       "No_FONACOT,RFC,NOMBRE,No_CREDITO,RETENCION_MENSUAL,"
                                                       "CLAVE_EMPLEADO,PLAZO\r\n1300091,PEGJ800101AB1,JUAN,"
                                                       "41020011,100.50,,12\r\n1300092,X,JUAN,,1,,12\r\n"));
                cedula.addInteger(QStringLiteral("TipoArchivo"), 1);
                const DerechoProceso *importa = derechoDeProceso(209);
                ASSERT_NE(importa, nullptr);
                EXPECT_THROW(listas().getListaASCII(o.nombre, cedula, true), Error);
                server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                               importa->derecho, importa->bits);
                listas().getListaASCII(o.nombre, cedula, true);
                EXPECT_EQ(columna(ds, QStringLiteral("RENGLON")),
                          (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
                EXPECT_EQ(columna(ds, QStringLiteral("RETENCION_MENSUAL")),
                          (QStringList{QStringLiteral("100.5"), QStringLiteral("1")}));
                EXPECT_EQ(dm->errorCount(), 1);
                continue;
            }
            VelaParams parametros = conArchivo(archivo);
            listas().getListaASCII(o.nombre, parametros, true);
            EXPECT_EQ(columna(ds, QStringLiteral("TEXTO")),
                      (QStringList{QStringLiteral("11,a"), QString(), QStringLiteral("13,c"),
                                   QStringLiteral("   "), QStringLiteral("15,e")}));
            EXPECT_EQ(dm->errorCount(), 2);
            EXPECT_FALSE(dm->cdsASCII().isActive());
            ImportaArchivo::filtraErrores(ds, true);
            EXPECT_EQ(columna(ds, QStringLiteral("NUM_ERROR")),
                      (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
            ImportaArchivo::filtraErrores(ds, false);
            EXPECT_EQ(ds.recordCount(), 5);
            EXPECT_LT(parametros.indexOf(QStringLiteral("EmpleadoActivo")), 0);
        }
    }
    EXPECT_EQ(vistas, 17);
}

// The import lists after a parse with errors: the error rows dropped, the rest as the server
// lists them, indexed by employee; only the medical insurance list resets ErrorCount, and the
// supervisors' list calls no server. The lists
// follow one another in one data set as a wizard's steps do: each starts with the order it asks
// for, none when it asks for none, whatever order the list before it had.
TEST_F(ListasArrancadoresTest, importListsSendTheRowsWithoutErrors)
{
    const QString archivo = escribe(QStringLiteral("imp.txt"), "30,b\n\n20,a\n");
    const struct
    {
        const char *preCarga;
        const char *lista;
        int errorCount;
        const char *indice;
    } cases[] = {
        {"ImportarSGMGetListaASCII", "ImportarSGMGetLista", 0, "CB_CODIGO"},
        // The courses taken are parsed by their layout: employee, group, evaluation.
        {"ImportarAsistenciaSesionesGetListaASCII", "ImportarAsistenciaSesionesGetLista", 1, "CB_CODIGO"},
        // The temporary classifications are parsed by their layout: their wizard's tests.
    };
    const DerechoProceso *importaCursos = derechoDeProceso(98);
    ASSERT_NE(importaCursos, nullptr);
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"),
                                   importaCursos->derecho, importaCursos->bits);
    for (const int empleado : {101, 102}) {
        sqlExec(
            server->storage().empresa(QStringLiteral("DEMO")),
            QStringLiteral("DELETE FROM KARCURSO WHERE CB_CODIGO = ? AND CU_CODIGO = (SELECT CU_CODIGO FROM "
                           "SESION WHERE SE_FOLIO = 1)"),
            {empleado});
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lista);
        const bool cursos = QLatin1String(c.lista) == QLatin1String("ImportarAsistenciaSesionesGetLista");
        VelaParams parametros =
            conArchivo(cursos ? escribe(QStringLiteral("cursos.txt"), "102,1\n\n101,1\n") : archivo);
        if (cursos) {
            parametros.addInteger(QStringLiteral("Formato"), 1);
        }
        listas().getListaASCII(QString::fromLatin1(c.preCarga), parametros);
        ASSERT_EQ(dm->errorCount(), 1);
        EXPECT_EQ(dm->cdsDataSet().indexFieldNames(), QString());
        listas().getListaImportacion(QString::fromLatin1(c.lista), parametros);
        ClientDataSet &ds = dm->cdsDataSet();
        EXPECT_EQ(dm->errorCount(), c.errorCount);
        EXPECT_EQ(ds.indexFieldNames(), QString::fromLatin1(c.indice));
        if (cursos) {
            EXPECT_EQ(columna(ds, QStringLiteral("CB_CODIGO")),
                      (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
            EXPECT_EQ(columna(ds, QStringLiteral("SE_FOLIO")),
                      (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
            continue;
        }
        const QStringList esperados = c.indice[0] != '\0'
                                          ? QStringList{QStringLiteral("20"), QStringLiteral("30")}
                                          : QStringList{QStringLiteral("30"), QStringLiteral("20")};
        EXPECT_EQ(columna(ds, QStringLiteral("CB_CODIGO")), esperados);
        EXPECT_EQ(columna(ds, QStringLiteral("NUM_ERROR")),
                  (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    }

    // Without errors counted nothing is dropped, whatever NUM_ERROR says.
    ClientDataSet &ds = dm->cdsDataSet();
    ds.close();
    ds.setIndexFieldNames(QString());
    ds.clearFieldDefs();
    ds.addFieldDef({QStringLiteral("US_CORTO"), FieldType::String, 15});
    ds.addFieldDef({QStringLiteral("NUM_ERROR"), FieldType::Integer});
    ds.createDataSet();
    for (const auto &[corto, errores] : {std::pair{"ZETA", 0}, std::pair{"MALO", 2}, std::pair{"ALFA", 0}}) {
        ds.append();
        ds.field(QStringLiteral("US_CORTO")).setAsString(QString::fromLatin1(corto));
        ds.field(QStringLiteral("NUM_ERROR")).setAsInteger(errores);
        ds.post();
    }
    VelaParams ninguno;
    dm->setErrorCount(0);
    listas().getListaImportacion(QStringLiteral("ImportarEmpSupervisorGetLista"), ninguno);
    EXPECT_EQ(columna(ds, QStringLiteral("US_CORTO")),
              (QStringList{QStringLiteral("ALFA"), QStringLiteral("MALO"), QStringLiteral("ZETA")}));
    dm->setErrorCount(1);
    listas().getListaImportacion(QStringLiteral("ImportarEmpSupervisorGetLista"), ninguno);
    EXPECT_EQ(columna(ds, QStringLiteral("US_CORTO")),
              (QStringList{QStringLiteral("ALFA"), QStringLiteral("ZETA")}));
    EXPECT_EQ(dm->errorCount(), 1);
}

// A file that cannot be read, a missing "Archivo", a line too long for the field and a name
// that is no list operation: a clear error, and cdsDataSet and ErrorCount as they were.
TEST_F(ListasArrancadoresTest, aFailedPreLoadLeavesTheListAsItWas)
{
    VelaParams buenos = conArchivo(escribe(QStringLiteral("bien.txt"), "1,a\n\n"));
    listas().getListaASCII(QStringLiteral("ImportarSGMGetListaASCII"), buenos);
    ASSERT_EQ(dm->errorCount(), 1);
    const QStringList antes = columna(dm->cdsDataSet(), QStringLiteral("TEXTO"));

    const QString largo = escribe(QStringLiteral("largo.txt"), "1,a\n" + QByteArray(4097, 'x') + "\n");
    const struct
    {
        const char *caso;
        VelaParams parametros;
        const char *nombre;
        QString mensaje;
    } cases[] = {
        {"sin archivo", conArchivo(archivos.filePath(QStringLiteral("no.txt"))),
         "ImportarKardexGetListaASCII", QStringLiteral("Archivo No Existe")},
        {"sin parámetro", VelaParams(), "ImportarAltasGetListaASCII",
         QString::fromUtf8("No se encontró el parámetro 'Archivo'")},
        {"renglón largo", conArchivo(largo), "RenumeraVerificaListaASCII",
         QString::fromUtf8("El renglón 2 del archivo tiene 4097 caracteres; un renglón no puede tener más de "
                           "4096. No se envió el archivo.")},
        {"no es precarga", conArchivo(largo), "ImportarKardexGetLista",
         QString::fromUtf8("'ImportarKardexGetLista' no es una precarga de archivo de ningún proceso")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        VelaParams parametros = c.parametros;
        try {
            listas().getListaASCII(QString::fromLatin1(c.nombre), parametros);
            ADD_FAILURE() << "no error";
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(c.mensaje)) << error.message().toStdString();
        }
        EXPECT_EQ(columna(dm->cdsDataSet(), QStringLiteral("TEXTO")), antes);
        EXPECT_EQ(dm->errorCount(), 1);
    }
    // A name that is no import list, and a server that refuses the call, leave them too.
    VelaParams parametros = buenos;
    EXPECT_THROW(listas().getListaImportacion(QStringLiteral("ImportarKardexGetListaASCII"), parametros),
                 Error);
    EXPECT_EQ(columna(dm->cdsDataSet(), QStringLiteral("TEXTO")), antes);
    SessionCookies::processWide().clear();
    EXPECT_THROW(listas().getListaASCII(QStringLiteral("ImportarKardexGetListaASCII"), parametros), Error);
    EXPECT_EQ(columna(dm->cdsDataSet(), QStringLiteral("TEXTO")), antes);
    EXPECT_EQ(dm->errorCount(), 1);
}

// Without lFillASCII the lines of the last file read are parsed again, even after the file is
// gone; the three that take no flag read the file anew every time.
TEST_F(ListasArrancadoresTest, withoutFillTheLastLinesAreUsedAgain)
{
    const QString ruta = escribe(QStringLiteral("una.txt"), "5,a\n6,b\n");
    VelaParams parametros = conArchivo(ruta);
    listas().getListaASCII(QStringLiteral("ImportarSGMGetListaASCII"), parametros, true);
    ASSERT_TRUE(QFile::remove(ruta));
    listas().getListaASCII(QStringLiteral("ImportarSGMGetListaASCII"), parametros, false);
    EXPECT_EQ(columna(dm->cdsDataSet(), QStringLiteral("TEXTO")),
              (QStringList{QStringLiteral("5,a"), QStringLiteral("6,b")}));
    EXPECT_THROW(
        listas().getListaASCII(QStringLiteral("ImportarPagoRecibosGetListaASCII"), parametros, false), Error);

    // An empty file is parsed as no lines.
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), 271, 1);
    VelaParams vacio = conArchivo(escribe(QStringLiteral("vacio.txt"), ""));
    listas().getListaASCII(QStringLiteral("ImportarPagoRecibosGetListaASCII"), vacio, false);
    EXPECT_EQ(dm->cdsDataSet().recordCount(), 0);
    EXPECT_EQ(dm->errorCount(), 0);
}

// The Fonacot schedule's header line is not sent: a file of one line sends no lines, an empty
// file deletes nothing.
TEST_F(ListasArrancadoresTest, theFonacotHeaderLineIsNotSent)
{
    const struct
    {
        const char *contenido;
        QStringList textos;
    } cases[] = {
        {"", {}},
        {"RFC,NOMBRE\r\n", {}},
        {"RFC,NOMBRE\r\n7,x\r\n", {QStringLiteral("7,x")}},
    };
    const DerechoProceso *importa = derechoDeProceso(209);
    ASSERT_NE(importa, nullptr);
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), importa->derecho,
                                   importa->bits);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.contenido);
        VelaParams parametros = conArchivo(escribe(QStringLiteral("cedula.csv"), c.contenido));
        parametros.addInteger(QStringLiteral("TipoArchivo"), 1);
        listas().getListaASCII(QStringLiteral("ImportarCedulasFonacotGetListaASCII"), parametros);
        // Each line sent comes back with its line of the file (the header is line 1).
        EXPECT_EQ(columna(dm->cdsDataSet(), QStringLiteral("RENGLON")),
                  c.textos.isEmpty() ? QStringList() : QStringList{QStringLiteral("2")});
        EXPECT_EQ(dm->errorCount(), int(c.textos.size()));
    }
}

// The hire file's list shows "Por Asignar" for the hires without a number and the number as the
// edit text; the permissions list shows the permission type. Each handler is attached only
// while its list arrives and the one that was there comes back, also after a failed call.
TEST_F(ListasArrancadoresTest, theDisplaySetUpsLastOnlyWhileTheListArrives)
{
    // The hire file's parse needs the right of its process (and only that one is given).
    const DerechoProceso *altas = derechoDeProceso(77);
    ASSERT_NE(altas, nullptr);
    server->rights().asignaDerecho(
        DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), altas->derecho,
        server->rights().derecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), altas->derecho) |
            altas->bits);
    ClientDataSet &ds = dm->cdsDataSet();
    int abiertos = 0;
    ds.events().afterOpen = [&](ClientDataSet &) { ++abiertos; };

    VelaParams parametros = conArchivo(escribe(QStringLiteral("altas.txt"), "0,NUEVO\n42,VIEJO\n"));
    listas().getListaASCII(QStringLiteral("ImportarAltasGetListaASCII"), parametros);
    EXPECT_EQ(columna(ds, QStringLiteral("CB_CODIGO")),
              (QStringList{QStringLiteral("Por Asignar"), QStringLiteral("42")}));
    EXPECT_EQ(columna(ds, QStringLiteral("CB_CODIGO"), false),
              (QStringList{QStringLiteral("0"), QStringLiteral("42")}));
    EXPECT_EQ(ds.field(QStringLiteral("CB_CODIGO")).alignment(), FieldAlignment::Left);
    EXPECT_EQ(abiertos, 0);
    ds.events().afterOpen(ds);
    EXPECT_EQ(abiertos, 1);

    // The other pre-loads show the number as it is.
    listas().getListaASCII(QStringLiteral("ImportarSGMGetListaASCII"), parametros);
    EXPECT_EQ(columna(ds, QStringLiteral("CB_CODIGO")),
              (QStringList{QStringLiteral("0"), QStringLiteral("42")}));
    EXPECT_EQ(abiertos, 2);

    // The permissions list: its server answers an error here, and the handler still goes.
    VelaParams ninguno;
    EXPECT_THROW(arrancadores->getLista(QStringLiteral("CancelarPermisosGlobales"), ninguno), Error);
    ds.events().afterOpen(ds);
    EXPECT_EQ(abiertos, 3);

    ClientDataSet permisos;
    permisos.addFieldDef({QStringLiteral("CB_CODIGO"), FieldType::Integer});
    permisos.addFieldDef({QStringLiteral("PM_CLASIFI"), FieldType::SmallInt});
    permisos.createDataSet();
    for (const int clase : {0, 3, 4}) {
        permisos.append();
        permisos.field(QStringLiteral("CB_CODIGO")).setAsInteger(clase + 1);
        permisos.field(QStringLiteral("PM_CLASIFI")).setAsInteger(clase);
        permisos.post();
    }
    permisos.mergeChangeLog();
    const QByteArray paquete = permisos.data();
    ListasArrancadores::conPresentacion(ds, QStringLiteral("CancelarPermisosGlobalesGetLista"),
                                        [&] { ds.setData(paquete); });
    const QStringList tipos{QStringLiteral("Con Goce"), QString::fromUtf8("Suspensión"),
                            QStringLiteral("Otros")};
    EXPECT_EQ(columna(ds, QStringLiteral("PM_CLASIFI")), tipos);
    EXPECT_EQ(columna(ds, QStringLiteral("PM_CLASIFI"), false), tipos);
    EXPECT_EQ(ds.field(QStringLiteral("PM_CLASIFI")).alignment(), FieldAlignment::Left);
    EXPECT_EQ(abiertos, 3);
    // Another list gets no set-up.
    ListasArrancadores::conPresentacion(ds, QStringLiteral("PermisoGlobalGetLista"),
                                        [&] { ds.setData(paquete); });
    EXPECT_EQ(columna(ds, QStringLiteral("PM_CLASIFI")),
              (QStringList{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(abiertos, 4);
}

// The annual declaration's formulas: read empty, saved whole as new rows (a formula of a number
// that exists replaces it), read again; a row the server refuses comes back counted while the
// others are kept, and the change log is left as it was.
TEST_F(ListasArrancadoresTest, declarationGlobalsAreReadSavedAndReadAgain)
{
    // The formulas belong to the annual declaration's process: reading and saving need its right.
    const DerechoProceso *declaracion = derechoDeProceso(85);
    ASSERT_NE(declaracion, nullptr);
    server->rights().asignaDerecho(DemoCompany::kGrupoUsuarios, QStringLiteral("DEMO"), declaracion->derecho,
                                   declaracion->bits);
    ClientDataSet &g = dm->cdsDeclaraGlobales();
    dm->getDeclaracionAnualGlobales();
    ASSERT_NE(g.findField(QStringLiteral("GL_CODIGO")), nullptr);
    ASSERT_NE(g.findField(QStringLiteral("GL_FORMULA")), nullptr);
    EXPECT_EQ(g.recordCount(), 0);
    EXPECT_EQ(dm->grabaDeclaracionAnualGlobales(), 0); // nothing to send

    const auto escribeFormulas = [&](std::initializer_list<std::pair<int, const char *>> formulas) {
        g.emptyDataSet();
        g.mergeChangeLog();
        for (const auto &[codigo, formula] : formulas) {
            g.append();
            if (codigo != 0) {
                g.field(QStringLiteral("GL_CODIGO")).setAsInteger(codigo);
            }
            g.field(QStringLiteral("GL_FORMULA")).setAsString(QString::fromUtf8(formula));
            g.post();
        }
    };
    const auto leidas = [&] {
        dm->getDeclaracionAnualGlobales();
        QStringList filas;
        for (g.first(); !g.eof(); g.next()) {
            filas << g.field(QStringLiteral("GL_CODIGO")).asString() + u'=' +
                         g.field(QStringLiteral("GL_FORMULA")).asString();
        }
        return filas;
    };

    escribeFormulas({{10001, "NOMINA(1)+1"}, {10002, ""}, {10003, "Año"}});
    EXPECT_EQ(dm->grabaDeclaracionAnualGlobales(), 0);
    EXPECT_EQ(g.changeCount(), 3);
    EXPECT_EQ(leidas(), (QStringList{QStringLiteral("10001=NOMINA(1)+1"), QStringLiteral("10002="),
                                     QString::fromUtf8("10003=Año")}));

    escribeFormulas({{10001, "2"}, {0, "sin número"}, {10002, "3"}});
    EXPECT_EQ(dm->grabaDeclaracionAnualGlobales(), 1);
    EXPECT_EQ(leidas(), (QStringList{QStringLiteral("10001=2"), QStringLiteral("10002=3"),
                                     QString::fromUtf8("10003=Año")}));
}

} // namespace cardo
