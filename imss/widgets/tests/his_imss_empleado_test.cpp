/*
 * Drives the credit movement dialog over two local rows, with no server and no desktop behind it.
 * SetUp loads the rows into the data module and puts a recorder in place of the desktop opener, so
 * the tests read from abiertos what would have been opened. DialogScript answers the message boxes
 * and ModalScript the dialogs that a click raises; a script must therefore exist before the click
 * it serves.
 */
#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/shell_tools.h"
#include "foundation/vela_client_data_set.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/documentos_blob.h"
#include "imss/widgets/his_imss_empleado.h"
#include "recursos/dm_recursos.h"
#include "recursos/registros_personales.h"
#include "test_support/captura_skin.h"
#include "test_support/temp_dir.h"
#include "ui/core/modal_script.h"
#include "ui/forms/edit_documento.h"
#include "ui/data/vela_db_edit.h"
#include "ui/data/vela_db_fecha.h"
#include "ui/data/vela_db_key_combo.h"
#include "ui/data/vela_db_numero.h"
#include "ui/tablas/check_tabla.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace cardo {

// The credit movement dialog over a local history: which controls each movement type enables
// and which documents its "Ver Documento" opens.
class HisImssEmpleadoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dm = std::make_unique<DmRecursos>(ContextoRecursos{});
        // The rows arrive as the server's packet does.
        ClientDataSet filas;
        const std::pair<const char *, FieldType> campos[] = {
            {"CB_CODIGO", FieldType::Integer},  {"KI_FECHA", FieldType::Date},
            {"KI_TIPO", FieldType::Integer},    {"KI_FEC_SUA", FieldType::Date},
            {"KI_COMENTA", FieldType::String},  {"CB_INFCRED", FieldType::String},
            {"CB_INFTIPO", FieldType::Integer}, {"CB_INFTASA", FieldType::Float},
            {"CB_INFDISM", FieldType::String},  {"CB_INF_ANT", FieldType::Date},
            {"US_CODIGO", FieldType::Integer},  {"KI_CAPTURA", FieldType::DateTime},
            {"KI_NOTA", FieldType::String},     {"KI_D_NOM", FieldType::String},
            {"KI_D_EXT", FieldType::String},    {"KI_D_BLOB", FieldType::Blob},
        };
        // Only the strings carry a size, 80; the other types are declared with 0.
        for (const auto &[nombre, tipo] : campos) {
            filas.addFieldDef({QLatin1String(nombre), tipo, tipo == FieldType::String ? 80 : 0});
        }
        filas.createDataSet();
        // Gives two rows: type 0 dated 1 January 2021 (month 1 + 0) and type 4 dated 1 May 2021
        // (month 1 + 4). The date checks of the last test count on there being two.
        for (const int tipo : {0, 4}) {
            filas.append();
            filas.field(QStringLiteral("CB_CODIGO")).setAsInteger(2);
            filas.field(QStringLiteral("KI_FECHA")).setAsDateTime(DateTime::encodeDate(2021, 1 + tipo, 1));
            filas.field(QStringLiteral("KI_TIPO")).setAsInteger(tipo);
            filas.field(QStringLiteral("CB_INFTIPO")).setAsInteger(1);
            filas.field(QStringLiteral("CB_INFTASA")).setAsFloat(20.0);
            filas.field(QStringLiteral("KI_NOTA")).setAsString(QStringLiteral(" "));
            filas.field(QStringLiteral("CB_INFCRED")).setAsString(QStringLiteral("1402856735"));
            filas.field(QStringLiteral("CB_INF_ANT")).setAsDateTime(DateTime::encodeDate(2020, 12, 1));
            filas.field(QStringLiteral("CB_INFDISM")).setAsString(QStringLiteral("N"));
            filas.post();
        }
        // Turns the appended rows into the base data, so they reach the dialog as fetched records
        // and not as pending inserts.
        filas.mergeChangeLog();
        dm->cdsHisCreInfonavit().setData(filas.data());
        // The function that opens documents is used as it is; only its last step, the call to the
        // desktop, is replaced below. The check of the extension is therefore part of what is
        // tested.
        dm->estado<EstadoRegistrosPersonales>().abreDocumento = &abreDocumento;
        instalaAbridorEscritorio([this](const QUrl &url) {
            abiertos << url.toLocalFile();
            return true;
        });
    }
    void TearDown() override
    {
        // The recorder captures this, so it has to be taken out before the fixture is destroyed.
        instalaAbridorEscritorio({});
        borraTemporalesDocumentos();
    }

    std::unique_ptr<DmRecursos> dm;
    QStringList abiertos;
};

// Only the allowed document types open; a type the desktop would run, or an extension that would
// leave the private folder, is refused with a box and leaves nothing opened.
TEST_F(HisImssEmpleadoTest, creditDocumentsOpenOnlyForAllowedTypes)
{
    EditHisCreInfonavit w(*dm);
    VelaClientDataSet &ds = dm->cdsHisCreInfonavit();
    // Apart from the accepted pdf, the values try a type with and without its own dot, a relative
    // path in place of an extension, and a shell script.
    const struct
    {
        const char *extension;
        bool abre;
    } casos[] = {{"pdf", true}, {".desktop", false}, {"desktop", false}, {"../x", false}, {"sh", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.extension);
        // The list belongs to the fixture and would otherwise still hold the file opened by an
        // earlier case.
        abiertos.clear();
        ds.first();
        ds.edit();
        ds.field(QStringLiteral("KI_D_NOM")).setAsString(QStringLiteral("Constancia de crédito"));
        ds.field(QStringLiteral("KI_D_EXT")).setAsString(QString::fromLatin1(c.extension));
        // The content is the same in each case, so only the extension can make the result differ.
        ds.field(QStringLiteral("KI_D_BLOB")).setAsBytes(QByteArray("%PDF-1.4\n%%EOF\n"));
        ds.post();
        // The row was changed directly in the data set; this call brings the label and the buttons
        // up to date before they are checked.
        w.muestraDocumento();
        EXPECT_EQ(w.documento()->text(), QString::fromUtf8("Archivo: Constancia de crédito"));
        if (c.abre) {
            // Type 0 enables the controls that depend on the movement type, which gives the
            // capture its fullest state.
            w.habilitaPorTipo(0);
            testing::capturaSiSePide(&w, QStringLiteral("imss_edit_his_cre_infonavit"));
            auto *paginas = w.findChild<QTabWidget *>();
            ASSERT_NE(paginas, nullptr);
            paginas->setCurrentIndex(paginas->count() - 1);
            testing::capturaSiSePide(&w, QStringLiteral("imss_edit_his_cre_infonavit_documento"));
            paginas->setCurrentIndex(0);
        }
        // The button is enabled for the refused types too: the refusal comes on the click, not
        // when the document is shown.
        ASSERT_TRUE(w.verDocumento()->isEnabled());
        DialogScript cajas;
        cajas.answer(mrOk);
        w.verDocumento()->click();
        EXPECT_EQ(abiertos.size(), c.abre ? 1 : 0);
        // The answer prepared above is used only by the refused types; an accepted document opens
        // without any box.
        EXPECT_EQ(cajas.shown().size(), c.abre ? 0U : 1U);
        if (c.abre) {
            // The stored name has no extension, so the ending of the opened path has to come from
            // KI_D_EXT.
            EXPECT_TRUE(abiertos.at(0).endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive));
        }
    }
    // No document: nothing to see, change or delete; one can be inserted.
    ds.edit();
    // Only the name is cleared. The extension and the bytes of the last case stay in the row, so
    // an empty name alone is enough to count as no document.
    ds.field(QStringLiteral("KI_D_NOM")).setAsString(QString());
    ds.post();
    w.muestraDocumento();
    EXPECT_EQ(w.documento()->text(), QString::fromUtf8("No hay Ningún Documento Almacenado"));
    EXPECT_FALSE(w.verDocumento()->isEnabled());
    EXPECT_FALSE(w.borrarDocumento()->isEnabled());
    EXPECT_FALSE(w.modificarDocumento()->isEnabled());
    EXPECT_TRUE(w.insertarDocumento()->isEnabled());
}

// "Insertar Documento" loads a file with its name through "Agregar Documento" (asking first before
// replacing one); "Modificar Documento" renames the one kept, and without one says it has nothing.
TEST_F(HisImssEmpleadoTest, creditDocumentsAreInsertedAndRenamedThroughTheDocumentDialog)
{
    testing::TempDir carpeta;
    carpeta.writeFile(QStringLiteral("constancia.pdf"), QByteArray("%PDF-1.4\n%%EOF\n"));
    QStringList cargados;
    // Replaces the loader: it notes the path it was given and stores fixed bytes and the extension
    // without reading the file. The size of cargados thus tells how many loads took place.
    dm->estado<EstadoRegistrosPersonales>().cargaDocumento =
        [&cargados](ClientDataSet &ds, const QString &archivo, const QString &blob, const QString &ext) {
            cargados << archivo;
            ds.field(blob).setAsBytes(QByteArray("%PDF-1.4\n%%EOF\n"));
            ds.field(ext).setAsString(QStringLiteral("pdf"));
            return true;
        };
    EditHisCreInfonavit w(*dm);
    VelaClientDataSet &ds = dm->cdsHisCreInfonavit();
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("KI_D_NOM")).setAsString(QString());
    ds.post();
    w.muestraDocumento();
    {
        DialogScript cajas;
        cajas.answer(mrOk);
        // Without a document this button is disabled, and click() does nothing on a disabled
        // button. Enabling it by hand reaches the check made inside the handler.
        w.modificarDocumento()->setEnabled(true);
        w.modificarDocumento()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("El Documento No Contiene Información"));
    }
    // Builds the answer for one run of the document dialog. An empty archivo stands for a rename
    // and leaves the file box untouched. The strings are captured by value because the handler
    // runs later, when the parameters no longer exist; the cast to a reference throws if a
    // different dialog appears.
    const auto dialogo = [](const QString &archivo, const QString &nombre) {
        return [archivo, nombre](QDialog &form) {
            auto &d = dynamic_cast<EditDocumento &>(form);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Agregar Documento"));
            if (!archivo.isEmpty()) {
                d.archivo()->setText(archivo);
            }
            d.nombre()->setText(nombre);
            testing::capturaSiSePide(&d, archivo.isEmpty()
                                             ? QStringLiteral("edit_documento_infonavit_nombre")
                                             : QStringLiteral("edit_documento_infonavit_archivo"));
            d.ok()->click();
        };
    };
    {
        ModalScript forms;
        forms.answer(
            dialogo(carpeta.filePath(QStringLiteral("constancia.pdf")), QStringLiteral("Constancia")));
        w.insertarDocumento()->click();
        // No answer left over proves that the click did open the dialog; otherwise the checks
        // inside the handler would never have run.
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    EXPECT_EQ(cargados, QStringList{carpeta.filePath(QStringLiteral("constancia.pdf"))});
    EXPECT_EQ(ds.field(QStringLiteral("KI_D_NOM")).asString(), QStringLiteral("Constancia"));
    EXPECT_EQ(w.documento()->text(), QStringLiteral("Archivo: Constancia"));
    EXPECT_TRUE(w.modificarDocumento()->isEnabled());
    {
        ModalScript forms;
        forms.answer(dialogo(QString(), QString::fromUtf8("Constancia de crédito")));
        // Now the button is enabled by the insert itself, so the normal path is taken.
        w.modificarDocumento()->click();
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    EXPECT_EQ(cargados.size(), 1) << "a rename loads no file";
    EXPECT_EQ(ds.field(QStringLiteral("KI_D_NOM")).asString(), QString::fromUtf8("Constancia de crédito"));
    {
        DialogScript cajas;
        // The question is answered with No and no ModalScript is active, since the document dialog
        // must not be reached.
        cajas.answer(mrNo);
        w.insertarDocumento()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown()[0].mensaje,
                  QString::fromUtf8("¿ Desea Sustituir el Documento: Constancia de crédito por uno Nuevo ?"));
    }
    EXPECT_EQ(cargados.size(), 1) << "refused, nothing replaced";
}

// Which controls apply to each movement type.
TEST_F(HisImssEmpleadoTest, theControlsOfEachMovementType)
{
    EditHisCreInfonavit w(*dm);
    // The five flags tell whether each control is enabled, and fecha is the caption expected on
    // the date label. Type 1 is the row that stands apart: it disables all five and is the only
    // one with another caption.
    const struct
    {
        int tipo;
        bool otorgamiento, credito, tipoDescuento, tasa, disminucion;
        const char *fecha;
    } casos[] = {
        {0, true, true, true, true, true, "Fecha de inicio:"},
        {1, false, false, false, false, false, "Fecha de suspensión:"},
        {2, true, true, true, true, true, "Fecha de inicio:"},
        {3, false, false, true, true, true, "Fecha de inicio:"},
        {4, false, false, false, true, true, "Fecha de inicio:"},
        {5, false, true, true, true, true, "Fecha de inicio:"},
    };
    // One dialog goes through all the types, so each call must undo the one before: type 2 has to
    // enable again the five controls that type 1 switched off.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        w.habilitaPorTipo(c.tipo);
        // The type itself stays locked in every case, whatever type is applied.
        EXPECT_FALSE(w.tipo()->isEnabled());
        EXPECT_EQ(w.otorgamiento()->isEnabled(), c.otorgamiento);
        EXPECT_EQ(w.credito()->isEnabled(), c.credito);
        EXPECT_EQ(w.tipoDescuento()->isEnabled(), c.tipoDescuento);
        EXPECT_EQ(w.tasa()->isEnabled(), c.tasa);
        EXPECT_EQ(w.disminucion()->isEnabled(), c.disminucion);
        EXPECT_EQ(w.fechaLabel()->text(), QString::fromUtf8(c.fecha));
        // Two movements and no insert: the date stays as it is.
        EXPECT_FALSE(w.fecha()->isEnabled());
        EXPECT_FALSE(w.fechaSua()->isEnabled());
    }
}

} // namespace cardo
