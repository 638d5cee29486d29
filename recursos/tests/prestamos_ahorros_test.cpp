#include "recursos/prestamos_ahorros.h"

#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/number_format.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/grids_captura.h"
#include "recursos/tests/prestamos_test_support.h"

#include <QHash>

#include <stdexcept>

namespace cardo {

// The amortization while the user types, by the payroll class of the employee: the interest and
// the total to four decimals, the amount per payment and the payroll formula to cents. A Fonacot
// loan only follows its type's rate.
TEST_F(PrestamosAhorrosTest, amortizationByLoanClass)
{
    const struct
    {
        int clasificacion;
        const char *tipo;
        double montoS;
        double tasa;
        double meses;
        const char *interes;
        const char *monto;
        int pagos;
        const char *pagPer;
        const char *formula;
    } cases[] = {
        {1, "P", 1000, 2, 6, "120.0000", "1120.0000", 24, "46.6700", "46.67"},
        {0, "P", 1000, 0, 1.5, "0.0000", "1000.0000", 45, "22.2200", "22.22"},
        {4, "P", 1000, 0, 0.1, "0.0000", "1000.0000", 0, "0.0000", ""},
        {3, "P", 2500.5, 1.25, 3, "93.7688", "2594.2688", 6, "432.3800", "432.38"},
        {2, "P", 100, 0, 1, "0.0000", "100.0000", 2, "50.0000", "50.00"},
        {5, "P", 999.99, 0, 1, "0.0000", "999.9900", 3, "333.3300", "333.33"},
        {9, "P", 0.1, 0, 1, "0.0000", "0.1000", 4, "0.0300", "0.03"},
        {1, "P", 1234.5678, 0, 1, "0.0000", "1234.5678", 4, "308.6400", "308.64"},
        {1, "P", 0.3, 0, 0.5, "0.0000", "0.3000", 2, "0.1500", "0.15"},
        {1, "N", 1000, 2, 6, "0.0000", "0.0000", 0, "0.0000", ""},
    };
    dm->cdsHisPrestamos().conectar();
    VelaClientDataSet &p = dm->cdsHisPrestamos();
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.clasificacion << " " << c.tipo << " " << c.meses);
        clasificacion = c.clasificacion;
        p.append();
        p.field(QStringLiteral("PR_TIPO")).setAsString(QLatin1String(c.tipo));
        EXPECT_EQ(p.field(QStringLiteral("PR_TASA")).asFloat(), *c.tipo == 'N' ? 0.75 : 1.5);
        ponMonto(p, "PR_MONTO_S", c.montoS);
        p.field(QStringLiteral("PR_TASA")).setAsFloat(c.tasa);
        p.field(QStringLiteral("PR_MESES")).setAsFloat(c.meses);
        EXPECT_EQ(monto(p, "PR_INTERES"), QLatin1String(c.interes));
        EXPECT_EQ(monto(p, "PR_MONTO"), QLatin1String(c.monto));
        EXPECT_EQ(p.field(QStringLiteral("PR_PAGOS")).asInteger(), c.pagos);
        EXPECT_EQ(monto(p, "PR_PAG_PER"), QLatin1String(c.pagPer));
        EXPECT_EQ(p.field(QStringLiteral("PR_FORMULA")).asString(), QLatin1String(c.formula));
        p.cancel();
    }
    // The amount per payment is rounded to cents and the balance, from the total, keeps the rest:
    // 24 payments of 46.67 are 1,120.08, so the last one is 46.59.
    EXPECT_EQ(PrestamosAhorros::pagoPorPeriodo(Currency::fromInt(1120), 24), Currency::fromDouble(46.67));
    EXPECT_EQ(PrestamosAhorros::pagoPorPeriodo(Currency::fromDouble(-1120), 24),
              Currency::fromDouble(-46.67));
    EXPECT_EQ(PrestamosAhorros::pagoPorPeriodo(Currency::fromDouble(0.05), 10), Currency::fromDouble(0.01));
    EXPECT_EQ(PrestamosAhorros::pagoPorPeriodo(Currency::fromDouble(-0.05), 10), Currency::fromDouble(-0.01));
    EXPECT_EQ(PrestamosAhorros::pagoPorPeriodo(Currency::fromRaw(1000) + Currency::fromRaw(2000), 2),
              Currency::fromDouble(0.15));
    EXPECT_EQ(PrestamosAhorros::interes(Currency::fromDouble(0.01), 0.5, 1), Currency::fromDouble(0.0001));
}

// The status that the balance gives, and the box that says so; a cancelled loan never changes.
TEST_F(PrestamosAhorrosTest, statusAdjustment)
{
    const struct
    {
        int status;
        double monto;
        double saldo;
        int nuevo;
    } cases[] = {
        {0, 1000, 0, 2},   {0, 1000, 0.01, 0}, {2, 1000, 250, 0},   {0, 1000, -5, 2},   {1, 1000, 0, 1},
        {1, 1000, 500, 1}, {0, -300, 0, 2},    {0, -300, -0.01, 0}, {2, -300, -100, 0}, {0, 0, 0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << " " << c.monto << " " << c.saldo);
        EXPECT_EQ(PrestamosAhorros::statusAjustado(c.status, Currency::fromDouble(c.monto),
                                                   Currency::fromDouble(c.saldo)),
                  c.nuevo);
    }
    // A charge that settles the demo's loan of employee 3 reopens it, with the box.
    empleado = 3;
    VelaClientDataSet &p = dm->cdsHisPrestamos();
    p.conectar();
    ASSERT_TRUE(p.locate(QStringLiteral("PR_REFEREN"), QStringLiteral("0877")));
    EXPECT_EQ(p.field(QStringLiteral("PR_STATUS")).asInteger(), 2);
    VelaClientDataSet &cargos = dm->cdsPCarAbo();
    cargos.append();
    cargos.field(QStringLiteral("CR_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 7, 2));
    ponMonto(cargos, "CR_CARGO", 75.5);
    cargos.post();
    DialogScript boxes;
    boxes.answer(mrOk);
    p.edit();
    p.post();
    EXPECT_EQ(monto(p, "PR_SALDO"), QStringLiteral("75.5000"));
    EXPECT_EQ(p.field(QStringLiteral("PR_STATUS")).asInteger(), 0);
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_EQ(boxes.shown().at(0).titulo, QString::fromUtf8("Préstamos"));
    EXPECT_EQ(boxes.shown().at(0).mensaje, QString::fromUtf8("El Status del Préstamo se Ajustó a : Activo"));
    p.cancelUpdates();
}

// A detail row holds a charge or a credit, never both, and never neither; for loans and savings.
TEST_F(PrestamosAhorrosTest, chargeAndCreditKeptExclusive)
{
    dm->cdsHisPrestamos().conectar();
    dm->cdsHisAhorros().conectar();
    const struct
    {
        const char *primero;
        double valor1;
        const char *segundo;
        double valor2;
        const char *cargo;
        const char *abono;
        const char *error;
    } cases[] = {
        {"CR_CARGO", 100, "CR_ABONO", 50, "0.0000", "50.0000", ""},
        {"CR_ABONO", 80, "CR_CARGO", 20.25, "20.2500", "0.0000", ""},
        {"CR_CARGO", 100, "CR_CARGO", 0, "100.0000", "0.0000", "Cargo\\Abono debe ser Mayor a Cero"},
        {"CR_ABONO", 100, "CR_ABONO", -3, "0.0000", "100.0000", "Cargo\\Abono debe ser Mayor a Cero"},
        {"CR_CARGO", 10, "CR_ABONO", 0, "10.0000", "0.0000", ""},
    };
    for (VelaClientDataSet *detalle : {&dm->cdsPCarAbo(), &dm->cdsACarAbo()}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << detalle->name().toStdString() << " " << c.primero << " "
                                            << c.segundo << " " << c.valor2);
            detalle->append();
            ponMonto(*detalle, c.primero, c.valor1);
            try {
                ponMonto(*detalle, c.segundo, c.valor2);
                EXPECT_EQ(*c.error, '\0');
            } catch (const DataSetError &e) {
                EXPECT_EQ(e.message(), QLatin1String(c.error));
            }
            EXPECT_EQ(monto(*detalle, "CR_CARGO"), QLatin1String(c.cargo));
            EXPECT_EQ(monto(*detalle, "CR_ABONO"), QLatin1String(c.abono));
            detalle->cancel();
        }
        // A row left with neither, or without a date, is not posted and keeps what was typed.
        detalle->append();
        try {
            detalle->post();
            ADD_FAILURE() << "posted";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QStringLiteral("Cargo\\Abono debe ser Mayor a Cero"));
        }
        ponMonto(*detalle, "CR_ABONO", 12);
        detalle->field(QStringLiteral("CR_FECHA")).clear();
        try {
            detalle->post();
            ADD_FAILURE() << "posted";
        } catch (const DataSetError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8("Fecha no puede quedar vacía"));
        }
        EXPECT_TRUE(detalle->isEditing());
        EXPECT_EQ(monto(*detalle, "CR_ABONO"), QStringLiteral("12.0000"));
        detalle->cancel();
    }
}

// The savings balance before a post: opening balance plus what payroll saved plus the credits
// less the charges, the sums kept in the account; and it reaches the server with its rows.
TEST_F(PrestamosAhorrosTest, savingsBalance)
{
    VelaClientDataSet &a = dm->cdsHisAhorros();
    a.conectar();
    ASSERT_TRUE(a.locate(QStringLiteral("AH_TIPO"), QStringLiteral("F")));
    EXPECT_EQ(recursosRenglones(dm->cdsACarAbo(), {QStringLiteral("CR_CARGO"), QStringLiteral("CR_ABONO")}),
              (QStringList{QStringLiteral("1000|0"), QStringLiteral("0|300")}));
    const struct
    {
        double saldoInicial;
        double abono;
        double cargo;
        const char *saldo;
        const char *abonos;
        const char *cargos;
    } cases[] = {
        {0, 0, 0, "3500.0000", "300.0000", "1000.0000"},
        {150.25, 0, 0, "3650.2500", "300.0000", "1000.0000"},
        {0, 99.99, 0, "3599.9900", "399.9900", "1000.0000"},
        {0, 0, 4000, "-500.0000", "300.0000", "5000.0000"},
        {0.0001, 0.0002, 0.0003, "3500.0000", "300.0002", "1000.0003"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.saldoInicial << " " << c.abono << " " << c.cargo);
        a.edit();
        ponMonto(a, "AH_SALDO_I", c.saldoInicial);
        VelaClientDataSet &d = dm->cdsACarAbo();
        int dia = 2;
        for (const auto &[campo, valor] : {std::pair{"CR_ABONO", c.abono}, std::pair{"CR_CARGO", c.cargo}}) {
            ++dia;
            if (valor > 0) {
                d.append();
                d.field(QStringLiteral("CR_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 7, dia));
                ponMonto(d, campo, valor);
                d.post();
            }
        }
        a.post();
        EXPECT_EQ(monto(a, "AH_SALDO"), QLatin1String(c.saldo));
        EXPECT_EQ(monto(a, "AH_ABONOS"), QLatin1String(c.abonos));
        EXPECT_EQ(monto(a, "AH_CARGOS"), QLatin1String(c.cargos));
        a.cancelUpdates();
    }
    a.edit();
    VelaClientDataSet &d = dm->cdsACarAbo();
    d.append();
    ponMonto(d, "CR_ABONO", 250);
    d.post();
    a.enviar();
    EXPECT_EQ(a.changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT AH_SALDO FROM AHORRO WHERE CB_CODIGO = 1 AND AH_TIPO = 'F'")),
              QStringLiteral("3750"));
    EXPECT_EQ(
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM ACAR_ABO WHERE CB_CODIGO = 1 AND AH_TIPO = 'F'")),
        3);
    // Deleting the account takes its charges and credits with it.
    a.deleteRecord();
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM ACAR_ABO WHERE CB_CODIGO = 1")), 0);
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM AHORRO WHERE CB_CODIGO = 1")), 0);
}

// Amounts go to the stand-in and come back to the ten-thousandth: a loan's initial balance, credits
// whose sum is not exact in binary floating point, and the balance that the client computed from them.
TEST_F(PrestamosAhorrosTest, amountsRoundTripExactlyThroughTheStandIn)
{
    VelaClientDataSet &p = dm->cdsHisPrestamos();
    p.conectar();
    ASSERT_TRUE(p.locate(QStringLiteral("PR_REFEREN"), QStringLiteral("1001")));
    for (const char *campo : {"PR_MONTO", "PR_SALDO_I", "PR_SALDO", "PR_ABONOS", "PR_PAG_PER"}) {
        EXPECT_EQ(p.field(QLatin1String(campo)).dataType(), FieldType::Currency) << campo;
    }
    EXPECT_EQ(dm->cdsPCarAbo().field(QStringLiteral("CR_ABONO")).dataType(), FieldType::Currency);
    const Currency abonosAntes = p.field(QStringLiteral("PR_ABONOS")).asCurrency();
    p.edit();
    ponMonto(p, "PR_SALDO_I", 1234.5678);
    VelaClientDataSet &d = dm->cdsPCarAbo();
    int dia = 2;
    for (const double abono : {0.1, 0.2}) {
        d.append();
        d.field(QStringLiteral("CR_FECHA")).setAsDateTime(DateTime::encodeDate(2027, 7, ++dia));
        ponMonto(d, "CR_ABONO", abono);
        d.post();
    }
    p.post();
    const QString saldo = monto(p, "PR_SALDO");
    EXPECT_EQ(p.field(QStringLiteral("PR_ABONOS")).asCurrency(), abonosAntes + Currency::fromRaw(3000));
    p.enviar();
    EXPECT_EQ(p.changeCount(), 0);
    EXPECT_EQ(sqlScalar(demo(), QStringLiteral("SELECT PR_SALDO_I FROM PRESTAMO WHERE PR_REFEREN = '1001'"))
                  .toDouble(),
              1234.5678);

    p.refrescar();
    ASSERT_TRUE(p.locate(QStringLiteral("PR_REFEREN"), QStringLiteral("1001")));
    EXPECT_EQ(monto(p, "PR_SALDO_I"), QStringLiteral("1234.5678"));
    EXPECT_EQ(monto(p, "PR_SALDO"), saldo);
    EXPECT_EQ(p.field(QStringLiteral("PR_ABONOS")).asCurrency(), abonosAntes + Currency::fromRaw(3000));
    QStringList abonos;
    for (d.first(); !d.eof(); d.next()) {
        abonos.append(monto(d, "CR_ABONO"));
    }
    EXPECT_TRUE(abonos.contains(QStringLiteral("0.1000")) && abonos.contains(QStringLiteral("0.2000")))
        << abonos.join(u',').toStdString();
    // Posted again unchanged, the balance is what the stand-in kept.
    p.edit();
    p.post();
    EXPECT_EQ(monto(p, "PR_SALDO"), saldo);
}

// A Fonacot loan under the monthly schedule shows no amount or balance, keeps the server's
// balance on post and cannot be settled by hand; its schedule and retentions are summed.
TEST_F(PrestamosAhorrosTest, fonacotExceptions)
{
    globales.insert(PrestamosAhorros::kGlobalCedulaFonacot, QStringLiteral("S"));
    empleado = 2;
    VelaClientDataSet &p = dm->cdsHisPrestamos();
    p.conectar();
    ASSERT_TRUE(p.locate(QStringLiteral("PR_REFEREN"), QStringLiteral("FN-2231")));
    EXPECT_EQ(p.field(QStringLiteral("PR_MONTO")).displayText(), QStringLiteral("No aplica"));
    EXPECT_EQ(p.field(QStringLiteral("PR_SALDO")).displayText(), QStringLiteral("No aplica"));
    dm->cdsHistorialFonacot().refrescar();
    EXPECT_EQ(dm->cdsHistorialFonacot().recordCount(), 6);
    EXPECT_EQ(estado().sumaPagosFonacot, Currency::fromInt(6000));
    EXPECT_EQ(estado().sumaPagosRetencion, Currency::fromInt(5000));
    dm->cdsHistorialFonacot().first();
    EXPECT_EQ(dm->cdsHistorialFonacot().field(QStringLiteral("PF_MES")).displayText(),
              QStringLiteral("Marzo"));

    const QString saldo = monto(p, "PR_SALDO");
    p.edit();
    ponMonto(p, "PR_TOTAL", 11000);
    p.post();
    EXPECT_EQ(monto(p, "PR_SALDO"), saldo);
    p.edit();
    p.field(QStringLiteral("PR_STATUS")).setAsInteger(2);
    try {
        p.post();
        ADD_FAILURE() << "settled";
    } catch (const DataSetError &e) {
        EXPECT_EQ(e.message(),
                  QString::fromUtf8("No es posible saldar un préstamo Fonacot cuando está activo \r\n "
                                    "el mecanismo para administrar préstamos por cédula mensual."));
    }
    p.cancel();
    p.cancelUpdates();
    // Without the schedule it is an ordinary loan for the balance and the display.
    globales.remove(PrestamosAhorros::kGlobalCedulaFonacot);
    EXPECT_EQ(p.field(QStringLiteral("PR_MONTO")).displayText(), QStringLiteral("12,000.00"));
}

// The history's save: a loan that breaks a policy is refused with the rule's text; a user with
// the right who agrees records it with a second pass; without the right it is only shown; and the
// stand-in refuses the bypass of a user whose group lacks the right, in two passes at most.
TEST_F(PrestamosAhorrosTest, loanThatBreaksAPolicyTakesTheSecondPassOnlyWithTheRight)
{
    const QString reglaActivo = QString::fromUtf8("El empleado 1 ya tiene un préstamo activo del tipo P");
    const auto nuevoPrestamo = [this](const char *referencia) {
        VelaClientDataSet &p = dm->cdsHisPrestamos();
        p.conectar();
        p.append();
        p.field(QStringLiteral("PR_TIPO")).setAsString(QStringLiteral("P"));
        p.field(QStringLiteral("PR_REFEREN")).setAsString(QLatin1String(referencia));
        ponMonto(p, "PR_MONTO_S", 2000);
        p.field(QStringLiteral("PR_MESES")).setAsFloat(5);
        VelaClientDataSet &d = dm->cdsPCarAbo();
        d.append();
        ponMonto(d, "CR_ABONO", 100);
        d.post();
        p.post();
    };
    const struct
    {
        bool derecho;
        ModalResult respuesta;
        int pases;
        bool grabado;
        const char *caja;
    } cases[] = {
        {false, mrOk, 1, false, "Error al Agregar"},
        {true, mrCancel, 1, false, "Error al Agregar"},
        {true, mrOk, 2, true, "Error al Agregar"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.derecho << " " << c.respuesta);
        derechoSinReglas = c.derecho;
        dm->cdsHisPrestamos().setDataChange();
        nuevoPrestamo("1002");
        DialogScript boxes;
        boxes.answer(c.respuesta);
        dm->cdsHisPrestamos().enviar();
        EXPECT_EQ(estado().pases, c.pases);
        EXPECT_FALSE(estado().validarReglas);
        ASSERT_EQ(boxes.shown().size(), 1U);
        EXPECT_EQ(boxes.shown().at(0).titulo, QLatin1String(c.caja));
        EXPECT_TRUE(boxes.shown().at(0).mensaje.contains(reglaActivo))
            << boxes.shown().at(0).mensaje.toStdString();
        EXPECT_EQ(boxes.shown().at(0).botones.size(), c.derecho ? 2U : 1U);
        EXPECT_EQ(prestamosEnServidor(1), c.grabado ? 2 : 1);
        EXPECT_EQ(dm->cdsHisPrestamos().changeCount(), c.grabado ? 0 : 1);
        dm->cdsHisPrestamos().cancelUpdates();
    }
    EXPECT_EQ(
        cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM PCAR_ABO WHERE CB_CODIGO = 1 AND PR_REFEREN = "
                                      "'1002'")),
        1);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT PR_FORMULA FROM PRESTAMO WHERE CB_CODIGO = 1 AND PR_REFEREN = "
                                  "'1002'")),
        QStringLiteral("107.50"));

    // The client believes in the right, the server's group does not hold it: the second pass is
    // refused as the first, the save stops there and says so.
    entraSinDerechoSinReglas();
    derechoSinReglas = true;
    dm->cdsHisPrestamos().setDataChange();
    nuevoPrestamo("1003");
    DialogScript boxes;
    boxes.answer({mrOk, mrOk});
    dm->cdsHisPrestamos().enviar();
    EXPECT_EQ(estado().pases, 2);
    ASSERT_EQ(boxes.shown().size(), 2U);
    EXPECT_TRUE(boxes.shown().at(1).mensaje.contains(reglaActivo));
    EXPECT_EQ(prestamosEnServidor(1), 2);
    EXPECT_EQ(dm->cdsHisPrestamos().changeCount(), 1);
    dm->cdsHisPrestamos().cancelUpdates();
}

// Bad input in the capture grid: the message, the row still being typed with its values, nothing
// sent.
TEST_F(PrestamosAhorrosTest, badInputInTheGridKeepsTheTypedRowAndSendsNothing)
{
    VelaClientDataSet &g = dm->cdsGridPrestamos();
    g.conectar();
    const struct
    {
        int empleado;
        const char *referencia;
        bool sinFecha;
        const char *error;
    } cases[] = {
        {0, "R1", false, "Número de Empleado Debe Ser Mayor a Cero"},
        {-7, "R1", false, "Número de Empleado Debe Ser Mayor a Cero"},
        {999, "R1", false, "No Existe el Empleado #999"},
        {2, "   ", false, "La Referencia no puede quedar vacía"},
        {2, nullptr, false, "La Referencia no puede quedar vacía"},
        {2, "R1", true, "Falta Especificar Fecha de Inicio del Préstamo"},
    };
    const int antes = cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTAMO"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.error);
        g.append();
        QStringList mensajes;
        try {
            g.field(QStringLiteral("CB_CODIGO")).setAsInteger(c.empleado);
        } catch (const DataSetError &e) {
            mensajes.append(e.message());
        }
        g.field(QStringLiteral("PR_TIPO")).setAsString(QStringLiteral("P"));
        g.field(QStringLiteral("PR_REFEREN")).setAsString(QLatin1String(c.referencia));
        ponMonto(g, "PR_MONTO", 1500);
        if (c.sinFecha) {
            g.field(QStringLiteral("PR_FECHA")).clear();
        }
        try {
            g.post();
        } catch (const DataSetError &e) {
            mensajes.append(e.message());
        }
        EXPECT_EQ(mensajes.value(0), QString::fromUtf8(c.error));
        EXPECT_EQ(g.state(), DataSetState::Insert);
        EXPECT_THROW(g.enviar(), DataSetError);
        EXPECT_EQ(g.state(), DataSetState::Insert);
        EXPECT_EQ(g.field(QStringLiteral("PR_TIPO")).asString(), QStringLiteral("P"));
        EXPECT_EQ(monto(g, "PR_MONTO"), QStringLiteral("1500.0000"));
        g.cancel();
    }
    EXPECT_EQ(cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM PRESTAMO")), antes);
    EXPECT_TRUE(avisos.empty());
}

// Each new row starts as a copy of the last one posted, with the new employee and its name.
TEST_F(PrestamosAhorrosTest, gridRowsCarryTheLastRowOver)
{
    prestamos().editarGridPrestamos();
    VelaClientDataSet &g = dm->cdsGridPrestamos();
    g.conectar();
    tecleaRenglon(2, "A", "Q-17", 1800.5, false);
    g.field(QStringLiteral("PR_SALDO_I")).setAsCurrency(Currency::fromInt(300));
    g.field(QStringLiteral("PR_FORMULA")).setAsString(QStringLiteral("150.04"));
    g.post();
    EXPECT_EQ(monto(g, "PR_SALDO"), QStringLiteral("1500.5000"));
    g.append();
    g.field(QStringLiteral("CB_CODIGO")).setAsInteger(3);
    EXPECT_EQ(g.field(QStringLiteral("PR_REFEREN")).asString(), QStringLiteral("Q-17"));
    EXPECT_EQ(g.field(QStringLiteral("PR_FECHA")).asDateTime(), DateTime::encodeDate(2027, 7, 1));
    EXPECT_EQ(g.field(QStringLiteral("PR_STATUS")).asInteger(), 0);
    EXPECT_EQ(monto(g, "PR_MONTO"), QStringLiteral("1800.5000"));
    EXPECT_EQ(monto(g, "PR_SALDO_I"), QStringLiteral("300.0000"));
    EXPECT_EQ(g.field(QStringLiteral("PR_FORMULA")).asString(), QStringLiteral("150.04"));
    EXPECT_EQ(g.field(QStringLiteral("PRETTYNAME")).asString(),
              enServidor(QStringLiteral(
                  "SELECT CB_APE_PAT || ' ' || CB_NOMBRES FROM EMPLEADO WHERE CB_CODIGO = 3")));
    g.cancelUpdates();
}

// The grid with a rule broken: refused with the rule's text and kept pending without the right;
// recorded by the second pass with the right and the user's consent; and a stand-in that refuses
// the same row every time makes the save stop after (refused rows + 1) passes with the row kept.
TEST_F(PrestamosAhorrosTest, gridRowsThatBreakARuleStayPendingWithTheirMessage)
{
    const QString regla = QString::fromUtf8("El empleado 5 está dado de baja");
    VelaClientDataSet &g = dm->cdsGridPrestamos();
    // The grid's choice ("Agregar los Préstamos") counts only with the right; the save goes once.
    const struct
    {
        bool derecho;
        bool forzar;
        bool grabado;
    } cases[] = {
        {false, true, false},
        {true, false, false},
        {true, true, true},
    };
    int referencia = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.derecho << " " << c.forzar);
        derechoSinReglas = c.derecho;
        avisos.clear();
        g.conectar();
        const QByteArray ref = "G-" + QByteArray::number(++referencia);
        const QByteArray tipo(1, "ABC"[referencia - 1]);
        tecleaRenglon(3, tipo.constData(), ref.constData(), 900);
        tecleaRenglon(5, "A", ref.constData(), 1200);
        {
            DialogScript boxes;
            boxes.answer(mrOk);
            estado().forzarGrabarPrestamos = c.forzar;
            g.enviar();
            EXPECT_EQ(estado().pases, 1);
            EXPECT_FALSE(estado().forzarGrabarPrestamos);
            ASSERT_EQ(boxes.shown().size(), c.grabado ? 0U : 1U);
            if (!c.grabado) {
                EXPECT_EQ(boxes.shown().at(0).titulo, QStringLiteral("Error"));
                EXPECT_TRUE(boxes.shown().at(0).mensaje.startsWith(QString::fromUtf8(
                    "El Préstamo no cumple con los siguientes requisitos\r\nEmpleado: 5\r\nTipo: A\r\n")))
                    << boxes.shown().at(0).mensaje.toStdString();
                EXPECT_TRUE(boxes.shown().at(0).mensaje.contains(regla));
                EXPECT_EQ(boxes.shown().at(0).botones.size(), 1U);
            }
        }
        EXPECT_EQ(prestamosEnServidor(3), referencia + 1);
        EXPECT_EQ(prestamosEnServidor(5), c.grabado ? 1 : 0);
        // The refused row stays in the grid, pending, with its message; the good one was saved once.
        EXPECT_EQ(g.changeCount(), c.grabado ? 0 : 1);
        EXPECT_EQ(g.recordCount(), 2);
        ASSERT_TRUE(g.locate(QStringLiteral("CB_CODIGO"), 5));
        EXPECT_EQ(prestamos().mensajeRenglonGrid().contains(regla), !c.grabado);
        EXPECT_EQ(avisos, c.grabado ? std::vector<std::vector<int>>{{57}} : std::vector<std::vector<int>>{});
        if (!c.grabado) {
            // Saving again without correcting it: one more pass, the same message, still pending,
            // and the stored row is not sent again.
            DialogScript otra;
            otra.answer(mrOk);
            g.enviar();
            EXPECT_EQ(estado().pases, 1);
            EXPECT_EQ(otra.shown().size(), 1U);
            EXPECT_EQ(g.changeCount(), 1);
            EXPECT_EQ(prestamosEnServidor(3), referencia + 1);
        }
        g.cancelUpdates();
        g.close();
    }

    // The bypass from a user whose group lacks the right is refused by the stand-in as well.
    entraSinDerechoSinReglas();
    derechoSinReglas = true;
    g.conectar();
    tecleaRenglon(5, "A", "G-9", 700);
    DialogScript boxes;
    boxes.answer(mrOk);
    estado().forzarGrabarPrestamos = true;
    g.enviar();
    EXPECT_EQ(estado().pases, 1);
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_TRUE(boxes.shown().at(0).mensaje.contains(regla));
    EXPECT_EQ(prestamosEnServidor(5), 1);
    EXPECT_EQ(g.changeCount(), 1);
    g.cancelUpdates();
}

// The active rules of the loan-rules catalogue: a plain ceiling refuses the loan with the rule's
// message; a ceiling formula (the demo's rule of personal loans) is not evaluated.
TEST_F(PrestamosAhorrosTest, theStandInChecksThePlainRulesOfTheCatalogue)
{
    sqlExec(demo(),
            QStringLiteral("INSERT INTO REGLAPREST (RP_CODIGO, RP_LETRERO, RP_ACTIVO, RP_LIMITE, RP_TOPE, "
                           "RP_PRE_STS, RP_LISTA, RP_EMP_STS, RP_ANT_INI, RP_ANT_FIN, RP_ORDEN) VALUES (3, "
                           "'El monto no puede pasar de 10,000', 'S', 0, '10000', 0, 'N', 2, 0, 0, 3)"));
    derechoSinReglas = false;
    VelaClientDataSet &g = dm->cdsGridPrestamos();
    g.conectar();
    tecleaRenglon(2, "A", "T-1", 10000.01);
    tecleaRenglon(3, "A", "T-1", 10000);
    tecleaRenglon(2, "P", "T-2", 500);
    DialogScript boxes;
    boxes.answer(mrOk);
    g.enviar();
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_TRUE(boxes.shown().at(0).mensaje.contains(QStringLiteral("El monto no puede pasar de 10,000")))
        << boxes.shown().at(0).mensaje.toStdString();
    EXPECT_FALSE(boxes.shown().at(0).mensaje.contains(QString::fromUtf8("Sólo se permiten")));
    EXPECT_EQ(g.changeCount(), 1);
    EXPECT_EQ(prestamosEnServidor(2), 2);
    EXPECT_EQ(prestamosEnServidor(3), 2);
    g.cancelUpdates();
}

// A limit on the loans an employee holds counts the loans of the same save once: two new loans
// under a limit of two pass, the third is refused, whatever order the rows are written in; another
// employee's new loans between them count for that employee only.
TEST_F(PrestamosAhorrosTest, aLimitCountsTheLoansOfTheSameSaveOnce)
{
    sqlExec(demo(), QStringLiteral("DELETE FROM PRESTAMO WHERE CB_CODIGO IN (2, 3)"));
    sqlExec(demo(),
            QStringLiteral("INSERT INTO REGLAPREST (RP_CODIGO, RP_LETRERO, RP_ACTIVO, RP_LIMITE, RP_TOPE, "
                           "RP_PRE_STS, RP_LISTA, RP_EMP_STS, RP_ANT_INI, RP_ANT_FIN, RP_ORDEN) VALUES (4, "
                           "'Sólo dos préstamos por empleado', 'S', 2, '', 0, 'N', 2, 0, 0, 4)"));
    derechoSinReglas = false;
    VelaClientDataSet &g = dm->cdsGridPrestamos();
    g.conectar();
    tecleaRenglon(3, "A", "D-1", 500);
    tecleaRenglon(2, "A", "E-1", 500);
    tecleaRenglon(3, "P", "D-2", 500);
    tecleaRenglon(2, "P", "E-2", 500);
    tecleaRenglon(3, "N", "D-3", 500);
    DialogScript boxes;
    boxes.answer(mrOk);
    g.enviar();
    ASSERT_EQ(boxes.shown().size(), 1U);
    EXPECT_TRUE(boxes.shown().at(0).mensaje.contains(QString::fromUtf8("Sólo dos préstamos por empleado")))
        << boxes.shown().at(0).mensaje.toStdString();
    EXPECT_TRUE(boxes.shown().at(0).mensaje.contains(QStringLiteral("D-3")))
        << boxes.shown().at(0).mensaje.toStdString();
    EXPECT_EQ(enServidor(
                  QStringLiteral("SELECT GROUP_CONCAT(PR_REFEREN, ' ') FROM (SELECT PR_REFEREN FROM PRESTAMO "
                                 "WHERE CB_CODIGO = 3 ORDER BY PR_REFEREN)")),
              QStringLiteral("D-1 D-2"));
    EXPECT_EQ(enServidor(
                  QStringLiteral("SELECT GROUP_CONCAT(PR_REFEREN, ' ') FROM (SELECT PR_REFEREN FROM PRESTAMO "
                                 "WHERE CB_CODIGO = 2 ORDER BY PR_REFEREN)")),
              QStringLiteral("E-1 E-2"));
    EXPECT_EQ(g.changeCount(), 1);
    g.cancelUpdates();
}

// The grid opener switches the employee lookup to its general kind and restores it whatever
// happens in the grid.
TEST_F(PrestamosAhorrosTest, gridOpenerRestoresTheLookupModeWhateverHappens)
{
    std::vector<QString> pasos;
    GridsCaptura &grids = dm->estado<GridsCaptura>();
    grids.setLookupEmpleado = [&pasos](TipoLookupEmpleado t) {
        pasos.push_back(QStringLiteral("set %1").arg(int(t)));
    };
    grids.resetLookupEmpleado = [&pasos] { pasos.push_back(QStringLiteral("reset")); };
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla);
        pasos.clear();
        grids.abreGrid = [&pasos, falla](const QString &grid, const OleVariant &general) {
            pasos.push_back(grid + (general.toBool() ? QStringLiteral(" true") : QStringLiteral(" false")));
            if (falla) {
                throw std::runtime_error("grid");
            }
        };
        try {
            prestamos().editarGridPrestamos();
            EXPECT_FALSE(falla);
        } catch (const std::runtime_error &) {
            EXPECT_TRUE(falla);
        }
        EXPECT_EQ(pasos, (std::vector<QString>{QStringLiteral("set 0"), QStringLiteral("GridPrestamos true"),
                                               QStringLiteral("reset")}));
    }
}

} // namespace cardo
