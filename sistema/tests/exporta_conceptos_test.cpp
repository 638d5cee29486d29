/*
 * Runs the export of the authorised concepts against the end-to-end server and checks what it
 * leaves behind: the boxes shown, the file on disk and the rows of BIT_EMPRESA. The fixture
 * installs a recorder in place of the dialogs, so a test sets the answer first, calls dm and then
 * reads the recorded texts. The recorder and its answer are shared state within a test, which is
 * why a test that exports several times clears the texts between calls.
 */
#include "foundation/data_set_dialogs.h"
#include "foundation/xml_data_set.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "sistema/dm_sistema.h"
#include "sistema/tests/dm_sistema_prueba.h"

#include <QFile>

namespace cardo {

// The boxes of the export, recorded; a question is answered with respuesta.
class ExportaConceptosCajas final : public DataSetDialogs
{
public:
    // Answered with true and left out of vistas, so a test that compares vistas whole doesn't
    // notice this box.
    bool dialogoAtencion(const QString &) override { return true; }
    void mensajeError(const QString &mensaje) override { vistas.append(mensaje); }
    void dialogoError(const QString &caption, const QString &mensaje) override
    {
        // The "Error " prefix is what tells this box from dialogoAdvertencia and
        // dialogoInformacion, which record the same caption and message without it.
        vistas.append(QStringLiteral("Error ") + caption + QStringLiteral(": ") + mensaje);
    }
    bool dialogoAdvertenciaConfirma(const QString &, const QString &) override { return true; }
    void dialogoAdvertencia(const QString &caption, const QString &mensaje) override
    {
        vistas.append(caption + QStringLiteral(": ") + mensaje);
    }
    void dialogoInformacion(const QString &caption, const QString &mensaje) override
    {
        vistas.append(caption + QStringLiteral(": ") + mensaje);
    }
    bool dialogoConfirmaSiNo(const QString &caption, const QString &mensaje, bool siPorOmision) override
    {
        // The suffix records which button was the default: with siPorOmision true the entry ends
        // in " [Sí]", otherwise nothing is added.
        vistas.append(caption + QStringLiteral(": ") + mensaje +
                      (siPorOmision ? QStringLiteral(" [Sí]") : QString()));
        return respuesta;
    }
    QStringList vistas;
    bool respuesta = true;
};

class ExportaConceptosTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        // Installed before the login and before dm is built, so a box raised by either is
        // recorded. The first test compares vistas without clearing it, so neither may leave one
        // there.
        DataSetDialogs::install(&cajas);
        endToEndEntra(QStringLiteral("ADMIN"), appserverTestAdminClave());
        dm = dmSistemaAdministradorDemo();
    }

    void TearDown() override
    {
        // dm goes while the boxes and the server are still in place; the boxes are uninstalled
        // next because cajas dies with the fixture.
        dm.reset();
        DataSetDialogs::install(nullptr);
        EndToEndTest::TearDown();
    }

    VelaParams parametros(const QString &archivo)
    {
        VelaParams p;
        p.addString(QStringLiteral("Archivo"), archivo);
        p.addString(QStringLiteral("Titulo"), QStringLiteral("Exportar conceptos"));
        return p;
    }

    QStringList bitacora()
    {
        QStringList r;
        // Read straight from the database rather than through dm. Each row becomes type, blank,
        // title, in folio order, as in "0 Exportar conceptos - ...".
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral("SELECT BE_TIPO, BE_TITULO FROM BIT_EMPRESA ORDER BY BE_FOLIO"));
        while (q.next()) {
            r.append(q.value(0).toString() + u' ' + q.value(1).toString());
        }
        return r;
    }

    static QByteArray lee(const QString &archivo)
    {
        QFile f(archivo);
        // A file that can't be opened and an empty one both give an empty array, so only a
        // comparison with known content proves that the file survived.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    ExportaConceptosCajas cajas;
    std::unique_ptr<DmSistema> dm;
    testing::TempDir carpeta;
};

TEST_F(ExportaConceptosTest, writesTheAuthorisedConceptsAndReplacesAFileOnlyWhenAskedTo)
{
    EXPECT_FALSE(
        dm->exportarConceptosAutorizados(parametros(carpeta.path() + QStringLiteral("/no/hay/c.xml"))));
    EXPECT_EQ(cajas.vistas, QStringList{QStringLiteral("A: Directorio indicado no existe")});
    EXPECT_TRUE(bitacora().isEmpty());

    const QString archivo = carpeta.path() + QStringLiteral("/conceptos.xml");
    {
        // The inner block closes the file, which flushes "viejo" to disk before the export looks
        // at it.
        QFile viejo(archivo);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
    }
    cajas.vistas.clear();
    cajas.respuesta = false;
    EXPECT_FALSE(dm->exportarConceptosAutorizados(parametros(archivo)));
    EXPECT_EQ(cajas.vistas,
              QStringList{QString::fromUtf8("Exportar conceptos: Archivo V_CONCEPAU.xml ya existe\r\n"
                                            "¿Desea remplazarlo?  [Sí]")});
    EXPECT_EQ(lee(archivo), QByteArray("viejo"));

    cajas.vistas.clear();
    cajas.respuesta = true;
    // The file still exists, so the question is asked again; the success box comes after it, hence
    // last() below.
    ASSERT_TRUE(dm->exportarConceptosAutorizados(parametros(archivo)))
        << cajas.vistas.join(u'\n').toStdString();
    const QString exito = QString::fromUtf8("Archivo: %1 exportado con éxito").arg(archivo);
    EXPECT_EQ(cajas.vistas.last(), QStringLiteral("Exportar conceptos: ") + exito);
    // A single entry for three calls: neither the missing directory nor the refused replacement
    // was logged.
    EXPECT_EQ(bitacora(), QStringList{QStringLiteral("0 Exportar conceptos - ") + exito});
    ClientDataSet leidos;
    xmlADataSet(leeXmlDataPacket(lee(archivo)), leidos);
    EXPECT_EQ(leidos.recordCount(),
              sqlScalar(demo(), QStringLiteral("SELECT COUNT(*) FROM V_CONCEPAU")).toInt());
    // With no records the loop below would check nothing and both lists would match empty.
    ASSERT_GT(leidos.recordCount(), 0);
    QStringList numeros;
    for (leidos.first(); !leidos.eof(); leidos.next()) {
        EXPECT_EQ(leidos.field(QStringLiteral("AUTORIZADO")).asString(), QStringLiteral("S"));
        numeros.append(leidos.field(QStringLiteral("CO_NUMERO")).asString() + u'=' +
                       leidos.field(QStringLiteral("CO_DESCRIP")).asString());
    }
    QStringList enVista;
    QSqlQuery q =
        sqlExec(demo(), QStringLiteral("SELECT CO_NUMERO, CO_DESCRIP FROM V_CONCEPAU ORDER BY CO_NUMERO"));
    while (q.next()) {
        enVista.append(q.value(0).toString() + u'=' + q.value(1).toString());
    }
    // Lists compare by position, so the file must also hold the concepts in CO_NUMERO order.
    EXPECT_EQ(numeros, enVista);
}

// A failure while the concepts are read keeps the file that was there, is logged and is shown.
TEST_F(ExportaConceptosTest, aFailedExportKeepsTheOldFileAndIsShownAndLogged)
{
    const QString archivo = carpeta.path() + QStringLiteral("/conceptos.xml");
    {
        QFile viejo(archivo);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("viejo");
    }
    sqlExec(demo(), QStringLiteral("DROP VIEW V_CONCEPAU"));
    EXPECT_FALSE(dm->exportarConceptosAutorizados(parametros(archivo)));
    EXPECT_EQ(lee(archivo), QByteArray("viejo"));
    // respuesta is still true, so the question about the existing file is entry 0 and the error
    // entry 1. The size is asserted first because at(1) needs it.
    ASSERT_EQ(cajas.vistas.size(), 2);
    EXPECT_TRUE(cajas.vistas.at(1).startsWith(QStringLiteral("Error Exportar conceptos: ")))
        << cajas.vistas.at(1).toStdString();
    const QStringList log = bitacora();
    ASSERT_EQ(log.size(), 1);
    // A failure is logged with type 2, where the successful export logs 0.
    EXPECT_TRUE(log.at(0).startsWith(QStringLiteral("2 Exportar conceptos - ")));
}

} // namespace cardo
