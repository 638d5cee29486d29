/*
 * Drives the pension data set and its nested percentages through adding, editing, deleting and
 * refusing bad input, and reads the outcome back from the demo database with SQL. The fixture
 * wraps the sending step so that the delta of every send is kept before it leaves, which lets a
 * test inspect the message as well as its effect. A pension and its percentages travel in one
 * delta, with the percentages packed in a field of the pension row. Orders are kept consecutive,
 * so a deletion also renumbers the later pensions.
 */
#include "recursos/tests/recursos_test_support.h"

#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "recursos/pensiones.h"

namespace cardo {

// The alimony pensions of employee 3 (two in the demo: order 1 with types PAF and PAG, order 2
// with PAS) against the stand-in.
class PensionesTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        // The base class prepares the module and the server, so it must run before anything here
        // touches dm.
        RecursosEndToEndTest::SetUp();
        // Set before conectar() below, which loads the pensions of the current employee.
        empleado = 3;
        // Entries are "code=name". These three are the codes the percentages may use; "XYZ" is
        // left out and serves as the unknown one.
        recursosLlenaLookup(tipos, QStringLiteral("cdsTiposPension"), QStringLiteral("TP_CODIGO"),
                            QStringLiteral("TP_NOMBRE"),
                            {QString::fromUtf8("PAG=Pensión alimenticia general"),
                             QString::fromUtf8("PAS=Pensión sobre sueldo"),
                             QString::fromUtf8("PAF=Pensión en finiquito")});
        // The module asks for catalogues by name; this fixture supplies just the pension types and
        // answers null for others.
        dm->contexto().dataSetCatalogos = [this](const QString &nombre) -> VelaClientDataSet * {
            return nombre == QLatin1String("cdsTiposPension") ? &tipos : nullptr;
        };
        // Every delta the pensions send, before it goes.
        VelaClientDataSet &p = dm->cdsHisPensionesAlimenticias();
        // The original step is copied and called at the end of the wrapper, so the send still
        // happens as the module defined it.
        auto envia = p.alEnviarDatos;
        p.alEnviarDatos = [this, envia](VelaClientDataSet &d) {
            d.postData();
            // Kept before the send, because a successful send leaves the change log empty and
            // there would be nothing to copy.
            enviados.push_back(d.deltaNull());
            envia(d);
        };
        p.conectar();
    }

    VelaClientDataSet &pensiones() { return dm->cdsHisPensionesAlimenticias(); }
    VelaClientDataSet &porcentajes() { return dm->cdsPorcPensiones(); }

    // The pensions of employee 3 on the server with their percentages: "order beneficiary: type=%".
    QStringList enServidor3()
    {
        // The inner ORDER BY fixes the order of the joined percentages so that the text can be
        // compared, and %g drops needless zeros: 20 gives "PAG=20" and 12.5 gives "PAS=12.5".
        QSqlQuery q =
            sqlExec(demo(), QStringLiteral(
                                "SELECT A.PS_ORDEN, A.PS_BENEFIC, (SELECT GROUP_CONCAT(TP_CODIGO "
                                "|| '=' || printf('%g', PP_PORCENT), ' ') FROM (SELECT * FROM PEN_PORCEN P "
                                "WHERE P.CB_CODIGO = A.CB_CODIGO AND P.PS_ORDEN = A.PS_ORDEN "
                                "ORDER BY TP_CODIGO)) FROM PEN_ALIM A WHERE A.CB_CODIGO = 3 "
                                "ORDER BY A.PS_ORDEN"));
        QStringList filas;
        while (q.next()) {
            filas.append(QStringLiteral("%1 %2: %3")
                             .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString()));
        }
        return filas;
    }

    int huerfanos()
    {
        // Counts percentage rows of any employee whose pension, by employee and order, does not
        // exist.
        return cuentaServidor(
            QStringLiteral("SELECT COUNT(*) FROM PEN_PORCEN P WHERE NOT EXISTS (SELECT 1 FROM "
                           "PEN_ALIM A WHERE A.CB_CODIGO = P.CB_CODIGO AND A.PS_ORDEN = P.PS_ORDEN)"));
    }

    // Works on the pension being edited. The row is posted only into the nested data set and
    // reaches the server when the pension itself is sent.
    void agregaPorcentaje(const QString &tipo, double porcentaje)
    {
        porcentajes().append();
        porcentajes().field(QStringLiteral("TP_CODIGO")).setAsString(tipo);
        porcentajes().field(QStringLiteral("PP_PORCENT")).setAsFloat(porcentaje);
        porcentajes().post();
    }

    VelaLookupDataSet tipos;
    std::vector<OleVariant> enviados;
};

// Add a third pension with its percentage, edit the second, then delete the first: the delete
// sends one delta in which the later pensions move down one order each with their percentage
// rows, and the server ends with orders 1 and 2, every percentage under its own pension.
TEST_F(PensionesTest, addEditAndDeleteAPensionAmongSeveral)
{
    const QString primera = QString::fromUtf8("1 Lucía Martínez Íñiguez: PAF=20 PAG=20");
    const QString segunda = QString::fromUtf8("2 Andrés Martínez Peña: PAS=12.5");
    ASSERT_EQ(enServidor3(), QStringList({primera, segunda}));

    pensiones().append();
    // A new row already has its order, one more than the last, and its active mark before anything
    // is typed.
    EXPECT_EQ(pensiones().field(QStringLiteral("PS_ORDEN")).asInteger(), 3);
    EXPECT_EQ(pensiones().field(QStringLiteral("PS_ACTIVA")).asString(), QStringLiteral("S"));
    pensiones().field(QStringLiteral("PS_BENEFIC")).setAsString(QString::fromUtf8("Sofía Martínez Ruíz"));
    // Typed in lower case on purpose: the server is expected to show PAG.
    agregaPorcentaje(QStringLiteral("pag"), 15);
    agregaPorcentaje(QStringLiteral("PAS"), 7.5);
    pensiones().post();
    pensiones().enviar();
    const QString tercera = QString::fromUtf8("3 Sofía Martínez Ruíz: PAG=15 PAS=7.5");
    EXPECT_EQ(enServidor3(), QStringList({primera, segunda, tercera}));

    // The cursor is still on the pension just added, so the second one has to be located before
    // editing.
    ASSERT_TRUE(pensiones().locate(QStringLiteral("PS_ORDEN"), OleVariant(2)));
    pensiones().edit();
    pensiones()
        .field(QStringLiteral("PS_BENEFIC"))
        .setAsString(QString::fromUtf8("Andrés Martínez Peña Núñez"));
    pensiones().post();
    pensiones().enviar();
    const QString segundaEditada = QString::fromUtf8("2 Andrés Martínez Peña Núñez: PAS=12.5");
    EXPECT_EQ(enServidor3(), QStringList({primera, segundaEditada, tercera}));

    // Forgets the two earlier sends, so that what remains comes from the deletion.
    enviados.clear();
    ASSERT_TRUE(pensiones().locate(QStringLiteral("PS_ORDEN"), OleVariant(1)));
    // Sends by itself, with no enviar() call, and must do it in a single delta.
    pensiones().deleteRecord();
    ASSERT_EQ(enviados.size(), 1u);
    // The delta: the deletion, and each later pension moved down with its percentage rows.
    const PacketContent delta = DataPacket::decode(enviados.front().toByteArray());
    // Field positions are searched by name, so the test does not depend on the order of the
    // columns in the packet.
    int fOrden = -1;
    int fDetalle = -1;
    for (int f = 0; f < int(delta.fields.size()); ++f) {
        fOrden = delta.fields[std::size_t(f)].name == QLatin1String("PS_ORDEN") ? f : fOrden;
        fDetalle = delta.fields[std::size_t(f)].name == QLatin1String("qryDetail") ? f : fDetalle;
    }
    QStringList cambios;
    for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
        if (delta.status[s] == DeltaStatus::Deleted) {
            cambios.append(QStringLiteral("borra %1").arg(delta.rows.int32At(fOrden, s)));
        } else if (delta.status[s] == DeltaStatus::Modified) {
            // The cell holds a complete packet of its own, with its own fields, rows and statuses,
            // so it is decoded like the outer one.
            const std::string_view celda = delta.rows.bytesAt(fDetalle, s);
            const PacketContent detalle =
                DataPacket::decode(QByteArray(celda.data(), qsizetype(celda.size())));
            const int dOrden = [&] {
                for (int f = 0; f < int(detalle.fields.size()); ++f) {
                    if (detalle.fields[std::size_t(f)].name == QLatin1String("PS_ORDEN")) {
                        return f;
                    }
                }
                return -1;
            }();
            QStringList anidados;
            for (ColumnStore::Slot d = 0; d < detalle.rows.slotCount(); ++d) {
                if (detalle.status[d] == DeltaStatus::Modified) {
                    // A modified row takes two slots, the old values in the one before and the new
                    // values in this one, so d - 1 gives the order it had. The pensions outside
                    // are read the same way.
                    anidados.append(QStringLiteral("%1->%2")
                                        .arg(detalle.rows.int32At(dOrden, d - 1))
                                        .arg(detalle.rows.int32At(dOrden, d)));
                }
            }
            cambios.append(QStringLiteral("%1->%2 [%3]")
                               .arg(delta.rows.int32At(fOrden, s - 1))
                               .arg(delta.rows.int32At(fOrden, s))
                               .arg(anidados.join(u' ')));
        }
    }
    // Makes the comparison independent of the order in which the delta lists its rows.
    cambios.sort();
    // Pension 2 has one percentage row and pension 3 has two, hence one nested "2->1" and a double
    // "3->2".
    EXPECT_EQ(cambios, QStringList({QStringLiteral("2->1 [2->1]"), QStringLiteral("3->2 [3->2 3->2]"),
                                    QStringLiteral("borra 1")}))
        << cambios.join(u'\n').toStdString();
    EXPECT_EQ(enServidor3(), QStringList({QString::fromUtf8("1 Andrés Martínez Peña Núñez: PAS=12.5"),
                                          QString::fromUtf8("2 Sofía Martínez Ruíz: PAG=15 PAS=7.5")}));
    // A percentage left under order 3, which no pension has any more, would be counted here.
    EXPECT_EQ(huerfanos(), 0);
    EXPECT_EQ(pensiones().changeCount(), 0);
    EXPECT_EQ(avisos.back(), std::vector<int>({PensionesRecursos::kEntidadPensiones}));

    // The next pension takes the order after the last one.
    pensiones().append();
    // The remaining pensions are 1 and 2, so the number 3 is given out again.
    EXPECT_EQ(pensiones().field(QStringLiteral("PS_ORDEN")).asInteger(), 3);
    pensiones().cancel();
}

// Bad input is refused with its message while the row stays as typed, and nothing is sent.
TEST_F(PensionesTest, badInputIsRefusedAndNothingIsSent)
{
    const QStringList antes = enServidor3();
    // A null type means that no percentage row is added, so the pension's own checks are reached;
    // an empty type does add a row and tests the check of the code.
    const struct
    {
        const char *caso;
        const char *beneficiario;
        double fija;
        const char *tipo;
        double porcentaje;
        const char *mensaje;
    } casos[] = {
        {"porcentaje negativo", "Rosa Elena Pérez", 0, "PAG", -0.5, "El Porcentaje Debe Estar Entre 0 y 100"},
        {"porcentaje sobre cien", "Rosa Elena Pérez", 0, "PAG", 100.5,
         "El Porcentaje Debe Estar Entre 0 y 100"},
        {"tipo vacío", "Rosa Elena Pérez", 0, "", 10, "Código No Puede Quedar Vacío"},
        {"tipo que no existe", "Rosa Elena Pérez", 0, "XYZ", 10,
         "No Existe el Código: XYZ en Catálogo de Tipos de Pensión"},
        {"beneficiario vacío", "   ", 0, nullptr, 0, "Nombre del Beneficiario No Puede Quedar Vacío"},
        {"cantidad fija negativa", "Rosa Elena Pérez", -250, nullptr, 0,
         "La Cantidad Fija No Puede Ser Negativa"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        enviados.clear();
        pensiones().append();
        pensiones().field(QStringLiteral("PS_BENEFIC")).setAsString(QString::fromUtf8(c.beneficiario));
        pensiones().field(QStringLiteral("PS_FIJA")).setAsFloat(c.fija);
        QString mensaje;
        try {
            if (c.tipo != nullptr) {
                porcentajes().append();
                porcentajes().field(QStringLiteral("TP_CODIGO")).setAsString(QString::fromLatin1(c.tipo));
                porcentajes().field(QStringLiteral("PP_PORCENT")).setAsFloat(c.porcentaje);
                porcentajes().post();
            }
            // Reached only if the percentage was accepted or not entered; an error above skips it.
            pensiones().post();
        } catch (const Error &e) {
            mensaje = e.message();
        }
        EXPECT_EQ(mensaje, QString::fromUtf8(c.mensaje));
        EXPECT_TRUE(pensiones().isEditing());
        // The blank name is refused as empty, yet the field keeps its three spaces.
        EXPECT_EQ(pensiones().field(QStringLiteral("PS_BENEFIC")).asString(),
                  QString::fromUtf8(c.beneficiario));
        // Still editing only when the refusal came from the percentage row; the pension cases
        // never opened one.
        if (porcentajes().isEditing()) {
            if (QLatin1String(c.caso).startsWith(QLatin1String("porcentaje"))) {
                EXPECT_EQ(porcentajes().field(QStringLiteral("PP_PORCENT")).asFloat(), c.porcentaje);
            }
            // The nested row is cancelled before the pension that contains it.
            porcentajes().cancel();
        }
        pensiones().cancel();
        EXPECT_TRUE(enviados.empty());
    }
    // With every row cancelled there is nothing pending, so even an explicit send must leave the
    // server as it was.
    pensiones().enviar();
    EXPECT_EQ(enServidor3(), antes);
}

} // namespace cardo
