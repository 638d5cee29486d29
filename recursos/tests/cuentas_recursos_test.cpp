#include "recursos/tests/historiales_test_support.h"
#include "recursos/tests/recursos_test_support.h"

#include "foundation/data_packet.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/cuentas_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/infonavit.h"
#include "server_api/recursos/cuentas_grabado.h"
#include "session/base_cliente.h"

namespace cardo {

// The account capture grids against the stand-in: the active employees with their e-banking
// numbers, of which the user edits a few.
class CuentasRecursosTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        lookup = std::make_unique<LookupEmpleadosPrueba>(demo());
        lookup->instala(dm->contexto());
    }

    VelaClientDataSet &banca() { return dm->cdsBancaElec(); }

    // Moves the grid to the employee's row and types the number.
    void teclea(int empleado, const QString &numero)
    {
        VelaClientDataSet &g = banca();
        ASSERT_TRUE(g.locate(QStringLiteral("CB_CODIGO"), OleVariant(empleado))) << empleado;
        g.edit();
        g.field(QStringLiteral("CB_BAN_ELE")).setAsString(numero);
        g.post();
    }

    QString cuenta(int empleado)
    {
        return enServidor(QStringLiteral("SELECT COALESCE(CB_BAN_ELE, '') FROM EMPLEADO WHERE CB_CODIGO = %1")
                              .arg(empleado));
    }

    std::unique_ptr<LookupEmpleadosPrueba> lookup;
};

// Of many rows, the user changes three, types a number and then types the old one back, and adds
// a row for an employee without touching the number it copied: the one delta holds the three
// changed rows with their old values, and the save writes exactly those.
TEST_F(CuentasRecursosTest, theDeltaHoldsOnlyTheEditedRowsWithTheirOldValues)
{
    banca().conectar();
    const int filas = banca().recordCount();
    ASSERT_GT(filas, 30);
    const QString antes105 = cuenta(105);
    const QString antes120 = cuenta(120);
    ASSERT_FALSE(antes105.isEmpty());
    teclea(105, QStringLiteral("072100000000000105"));
    teclea(120, QStringLiteral("072100000000000120"));
    teclea(2, QStringLiteral("014580000000000002"));
    teclea(130, QStringLiteral("999"));
    teclea(130, cuenta(130));
    banca().append();
    // Employee 5 left the company, so the grid of the active ones does not show it.
    banca().field(QStringLiteral("CB_CODIGO")).setAsInteger(5);
    EXPECT_FALSE(banca().field(QStringLiteral("PRETTYNAME")).asString().isEmpty());
    EXPECT_EQ(banca().field(QStringLiteral("CB_BAN_ELE")).asString(), cuenta(5));
    banca().post();

    CuentasGrabado::preparaDelta(banca(), QStringLiteral("CB_BAN_ELE"));
    const PacketContent delta = DataPacket::decode(banca().delta());
    int fEmpleado = -1;
    int fCuenta = -1;
    for (int f = 0; f < int(delta.fields.size()); ++f) {
        fEmpleado = delta.fields[std::size_t(f)].name == QLatin1String("CB_CODIGO") ? f : fEmpleado;
        fCuenta = delta.fields[std::size_t(f)].name == QLatin1String("CB_BAN_ELE") ? f : fCuenta;
    }
    const auto texto = [&](ColumnStore::Slot s) {
        if (delta.rows.isNull(fCuenta, s)) {
            return QString();
        }
        const std::string_view t = delta.rows.bytesAt(fCuenta, s);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    };
    QStringList cambios;
    for (ColumnStore::Slot s = 0; s < delta.rows.slotCount(); ++s) {
        if (delta.status[s] == DeltaStatus::Modified) {
            ASSERT_GT(s, 0u);
            ASSERT_EQ(delta.status[s - 1], DeltaStatus::Original);
            cambios.append(QStringLiteral("%1: %2 -> %3")
                               .arg(delta.rows.int32At(fEmpleado, s - 1))
                               .arg(texto(s - 1), texto(s)));
        }
    }
    cambios.sort();
    EXPECT_EQ(delta.rows.slotCount(), 6u);
    EXPECT_EQ(cambios, QStringList({QStringLiteral("105: %1 -> 072100000000000105").arg(antes105),
                                    QStringLiteral("120: %1 -> 072100000000000120").arg(antes120),
                                    QStringLiteral("2:  -> 014580000000000002")}))
        << cambios.join(u'\n').toStdString();
    EXPECT_EQ(banca().recordCount(), filas);
    EXPECT_FALSE(banca().locate(QStringLiteral("CB_CODIGO"), OleVariant(5)));

    banca().enviar();
    EXPECT_EQ(banca().changeCount(), 0);
    EXPECT_EQ(cuenta(105), QStringLiteral("072100000000000105"));
    EXPECT_EQ(cuenta(120), QStringLiteral("072100000000000120"));
    EXPECT_EQ(cuenta(2), QStringLiteral("014580000000000002"));
    EXPECT_EQ(avisos, std::vector<std::vector<int>>({{CuentasRecursos::kEntidadEmpleado}}));
}

// A number that another employee holds is refused by the server: the row stays in the grid,
// pending and as typed, after its message was shown once; the other row is saved, nothing more
// is sent, and the shell hears of no change.
TEST_F(CuentasRecursosTest, aRefusedRowStaysPendingWithItsMessage)
{
    banca().conectar();
    const QString ajena = cuenta(101);
    teclea(102, ajena);
    teclea(103, QStringLiteral("072100000000000103"));
    DialogScript script;
    script.answer(mrOk);
    banca().enviar();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().at(0).titulo, QStringLiteral("Error"));
    EXPECT_TRUE(script.shown().at(0).mensaje.contains(QStringLiteral("ya lo tiene el empleado 101")))
        << script.shown().at(0).mensaje.toStdString();
    EXPECT_EQ(cuenta(103), QStringLiteral("072100000000000103"));
    EXPECT_NE(cuenta(102), ajena);
    EXPECT_EQ(banca().changeCount(), 1);
    ASSERT_TRUE(banca().locate(QStringLiteral("CB_CODIGO"), OleVariant(102)));
    EXPECT_EQ(banca().field(QStringLiteral("CB_BAN_ELE")).asString(), ajena);
    EXPECT_TRUE(avisos.empty());
}

// Bad input in the grid: an unknown or non-positive employee is refused when typed, with its
// message; the row keeps what it had and nothing reaches the server.
TEST_F(CuentasRecursosTest, anUnknownEmployeeIsRefusedWhenTyped)
{
    banca().conectar();
    const struct
    {
        int empleado;
        const char *mensaje;
    } casos[] = {
        {999, "No Existe el Empleado #999"},
        {0, "Número de Empleado Debe Ser Mayor a Cero"},
        {-4, "Número de Empleado Debe Ser Mayor a Cero"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.empleado);
        banca().append();
        try {
            banca().field(QStringLiteral("CB_CODIGO")).setAsInteger(c.empleado);
            ADD_FAILURE() << "aceptado";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
        EXPECT_TRUE(banca().field(QStringLiteral("CB_CODIGO")).isNull());
        banca().cancel();
    }
    banca().enviar();
    EXPECT_EQ(banca().changeCount(), 0);
    EXPECT_TRUE(avisos.empty());
}

// Every grid opener puts the employee lookup in its mode and back in the general mode, also when
// the dialog fails.
TEST_F(CuentasRecursosTest, gridOpenersRestoreTheLookupModeWhateverHappens)
{
    const struct
    {
        void (*abre)(DmRecursos &);
        const char *forma;
        TipoLookupEmpleado modo;
    } casos[] = {
        {&CuentasRecursos::editarGridBancaElectronica, FormaRecursos::kBancaElectronica,
         TipoLookupEmpleado::eLookEmpBancaElec},
        {&CuentasRecursos::editarGridTarjetasDespensa, FormaRecursos::kTarjetasDespensa,
         TipoLookupEmpleado::eLookEmpBancaElec},
        {&CuentasRecursos::editarGridTarjetasGasolina, FormaRecursos::kTarjetasGasolina,
         TipoLookupEmpleado::eLookEmpBancaElec},
        {&InfonavitRecursos::editarGridInfonavit, FormaRecursos::kGridInfonavit,
         TipoLookupEmpleado::eLookEmpInfonavit},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.forma);
        for (const bool falla : {false, true}) {
            lookup->modos.clear();
            QStringList abiertas;
            dm->contexto().abreForma = [&](const QString &forma) {
                abiertas.append(forma);
                if (falla) {
                    throw Error(QStringLiteral("falla del diálogo"));
                }
                return true;
            };
            if (falla) {
                EXPECT_THROW(c.abre(*dm), Error);
            } else {
                c.abre(*dm);
            }
            EXPECT_EQ(abiertas, QStringList({QString::fromLatin1(c.forma)}));
            EXPECT_EQ(lookup->modos, std::vector<int>({int(c.modo), -1}));
        }
    }
}

} // namespace cardo
