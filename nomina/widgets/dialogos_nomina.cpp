/*
 * Supplies the payroll module with its dialogs by filling the callbacks of the DmNomina context,
 * so that code holding the context can ask a question or open a form without knowing the widget
 * classes. Most dialogs are built on first request, kept in one shared set of pointers and reused,
 * which is why each question resets its fields before it is shown. The two grids opened by name
 * are the exception and live for a single opening. Each callback runs its dialog modally and turns
 * the result into an enum or a bool. liberaDialogosNomina destroys the kept dialogs, and a later
 * request builds them again.
 */
#include "nomina/widgets/dialogos_nomina.h"

#include "foundation/number_format.h"
#include "nomina/widgets/dialogos_periodo_nomina.h"
#include "nomina/widgets/edit_liquidacion.h"
#include "nomina/widgets/grid_mov_montos.h"
#include "nomina/widgets/grid_prenomina.h"
#include "nomina/widgets/nom_edit_datos_clasifi.h"
#include "nomina/widgets/nom_edit_datos_dias_horas.h"
#include "nomina/widgets/nom_edit_datos_montos.h"
#include "nomina/widgets/nom_edit_datos_montos_simulacion.h"
#include "ui/core/modal_script.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace cardo {

namespace {

// These literals hold accents and inverted marks as UTF-8 bytes, so they must be turned into text
// with QString::fromUtf8; fromLatin1 would show each such character as two.
const char *const kDlgNomAdvertencia = "Advertencia";
const char *const kDlgNomQueHacer = " ¿ Que Desea Hacer ? ";
const char *const kDlgNomRegistros = "Borrar Registros de Empleados";
const char *const kDlgNomDefinicion = "Borrar La Definición del Período";
const char *const kDlgNomMonto = "¡ Ya hay una Excepción de Monto !";
const char *const kDlgNomFalta = "¡ Ya hay una Excepción de Día/Hora!";
const char *const kDlgNomFueraLimite =
    "Al sumar el resultado no esta en el límite permitido para el concepto";

// For display only: the amount passes through a double here, so the text must not be read back as
// the stored value.
QString dlgNomPesos(Currency valor)
{
    return formatFloat(QStringLiteral("#,0.00"), valor.toDouble());
}

// QPointer rather than a raw pointer, because it turns null by itself when its form is destroyed,
// whoever destroys it. A null member therefore means "build it on the next request". The struct
// owns nothing, and its own destruction deletes no form.
struct DlgNomFormas
{
    QPointer<BorraNominaActiva> borra;
    QPointer<FilaRepetidaDialogo> monto;
    QPointer<FilaRepetidaDialogo> falta;
    QPointer<NomEditDatosDiasHoras> diasHoras;
    QPointer<NomEditDatosMontos> montos;
    QPointer<NomEditDatosClasifi> clasifi;
    QPointer<NomEditDatosAsist> asist;
    QPointer<EditLiquidacion> liquidacion;
    QPointer<EditSimulaLiquidacion> simulaLiquidacion;
    QPointer<NomEditDatosMontosSimulacion> montosSimulacion;
};

// One set for the whole process, created on the first call, so the callbacks and
// liberaDialogosNomina see the same pointers.
DlgNomFormas &dlgNomFormas()
{
    static DlgNomFormas formas;
    return formas;
}

// Returns the kept form, building and registering it if there is none. The arguments count only on
// the call that builds it; later calls ignore them and get the form with the values it was first
// given, until it is destroyed. The reference is valid only as long as the form lives, so callers
// use it at once and don't store it.
template <class Forma, class... Args> Forma &dlgNomForma(QPointer<Forma> &forma, Args &&...args)
{
    if (forma.isNull()) {
        forma = new Forma(std::forward<Args>(args)...);
        registraFormaDeAplicacion(forma.data());
    }
    return *forma;
}

} // namespace

BorraNominaActiva::BorraNominaActiva(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("BorraNominaActiva"));
    setWindowTitle(QString::fromUtf8(kDlgNomAdvertencia));
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *arriba = new QHBoxLayout();
    auto *imagen = new QLabel(areaCliente());
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    imagen->setAlignment(Qt::AlignTop);
    arriba->addWidget(imagen);
    m_mensaje = new QLabel(areaCliente());
    m_mensaje->setObjectName(QStringLiteral("Mensaje"));
    arriba->addWidget(m_mensaje, 1);
    vertical->addLayout(arriba);
    auto *grupo = new QGroupBox(QString::fromUtf8(kDlgNomQueHacer), areaCliente());
    grupo->setObjectName(QStringLiteral("QueHacer"));
    auto *opciones = new QVBoxLayout(grupo);
    m_registros = new QRadioButton(QString::fromUtf8(kDlgNomRegistros), grupo);
    m_registros->setObjectName(QStringLiteral("Registros"));
    m_definicion = new QRadioButton(QString::fromUtf8(kDlgNomDefinicion), grupo);
    m_definicion->setObjectName(QStringLiteral("Definicion"));
    opciones->addWidget(m_registros);
    opciones->addWidget(m_definicion);
    vertical->addWidget(grupo);
    resize(380, 260);
}

// Cancelling the dialog gives bnCancelar whichever option is marked. When accepted, the second
// option gives bnBorrar and the first gives bnInit.
BorraNominaRespuesta BorraNominaActiva::pregunta(const QString &mensaje)
{
    // replace() changes the string it is called on, so it works on a copy of the constant
    // argument.
    m_mensaje->setText(QString(mensaje).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The form is reused, so the choice of the previous question would still be marked; checking
    // this button also unchecks the other one in the group box.
    m_registros->setChecked(true);
    m_registros->setFocus();
    if (ejecutaModal(*this) != mrOk) {
        return BorraNominaRespuesta::bnCancelar;
    }
    return m_definicion->isChecked() ? BorraNominaRespuesta::bnBorrar : BorraNominaRespuesta::bnInit;
}

FilaRepetidaDialogo::FilaRepetidaDialogo(Tipo tipo, QWidget *parent)
    : VelaDlgModal(parent)
    , m_tipo(tipo)
{
    const bool monto = tipo == Tipo::Monto;
    setObjectName(monto ? QStringLiteral("MontoRepetido") : QStringLiteral("FaltaRepetida"));
    setWindowTitle(QString::fromUtf8(kDlgNomAdvertencia));
    // The standard buttons cannot express three outcomes, so they are hidden and the three buttons
    // built below close the dialog.
    ok()->hide();
    cancelar()->hide();
    auto *vertical = new QVBoxLayout(areaCliente());
    auto *titulo = new QLabel(QString::fromUtf8(monto ? kDlgNomMonto : kDlgNomFalta), areaCliente());
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    vertical->addWidget(titulo);
    auto *rejilla = new QGridLayout();
    // Adds a caption and an empty value label on the given row and returns the value label, which
    // pregunta fills for each question.
    const auto renglon = [&](int fila, const char *texto, const char *nombre) {
        rejilla->addWidget(new QLabel(QString::fromUtf8(texto), areaCliente()), fila, 0, Qt::AlignRight);
        auto *valor = new QLabel(areaCliente());
        valor->setObjectName(QString::fromLatin1(nombre));
        rejilla->addWidget(valor, fila, 1);
        return valor;
    };
    m_empleado = renglon(0, monto ? "Empleado:" : "Empleado #:", "EmpleadoLb");
    m_concepto = renglon(1, monto ? "Concepto:" : "Tipo:", "ConceptoLb");
    // Null for Tipo::Falta, so it may be touched only under the Monto branch. The rows below keep
    // their numbers 3 and 4 in both cases.
    m_referencia = monto ? renglon(2, "Referencia:", "ReferenciaLb") : nullptr;
    m_anterior = renglon(3, "Anterior -->", "AnteriorNu");
    m_nuevo = renglon(4, "Nuevo -->", "NuevoNu");
    vertical->addLayout(rejilla);
    m_aviso = new QLabel(areaCliente());
    m_aviso->setObjectName(QStringLiteral("lblMensaje"));
    m_aviso->setWordWrap(true);
    vertical->addWidget(m_aviso);
    vertical->addWidget(new QLabel(QStringLiteral("¿ Que Desea Hacer ?"), areaCliente()));
    auto *botones = new QHBoxLayout();
    const auto boton = [&](const char *texto, const char *nombre, const char *hint, OperacionConflicto op) {
        auto *b = new QPushButton(QString::fromUtf8(texto), areaCliente());
        b->setObjectName(QString::fromLatin1(nombre));
        b->setToolTip(QString::fromUtf8(hint));
        botones->addWidget(b);
        // op is captured by value because the click comes after the constructor has returned. The
        // answer is stored before done() ends the modal loop, since pregunta reads it as soon as
        // the loop returns.
        connect(b, &QPushButton::clicked, this, [this, op] {
            m_respuesta = op;
            done(op == OperacionConflicto::ocIgnorar ? mrCancel : mrOk);
        });
        return b;
    };
    m_anteriorBtn = boton("Dejar &Anterior", "IgnoreBtn",
                          monto ? "Dejar Anterior y cancelar cambios" : "Dejar anterior y cancelar cambios",
                          OperacionConflicto::ocIgnorar);
    m_sustituir = boton("&Sustituir", "ReplaceBtn",
                        monto ? "Sustituir una Excepción de monto" : "Sustituir una Excepción de Día/Hora",
                        OperacionConflicto::ocSustituir);
    m_sumar = boton("S&umar", "SumarBtn",
                    monto ? "Sumar a otra Excepción de monto" : "Sumar a otra Excepción de Día/Hora",
                    OperacionConflicto::ocSumar);
    vertical->addLayout(botones);
    resize(360, 240);
}

// Returns the choice and adds or replaces nothing itself: with 100 before and 50 new, pressing the
// sum button yields ocSumar, not 150.
OperacionConflicto FilaRepetidaDialogo::pregunta(const FilaRepetida &fila)
{
    m_empleado->setText(QString::number(fila.empleado));
    if (m_tipo == Tipo::Monto) {
        m_concepto->setText(QString::number(fila.concepto));
        m_referencia->setText(fila.referencia);
    } else {
        m_concepto->setText(fila.tipo);
    }
    m_anterior->setText(dlgNomPesos(fila.anterior));
    m_nuevo->setText(dlgNomPesos(fila.nuevo));
    // Set on every question, also to empty text, so that a notice from an earlier row does not
    // remain. It does not disable any button; that depends on puedeSumar alone.
    m_aviso->setText(fila.fueraDeLimite ? QString::fromUtf8(kDlgNomFueraLimite) : QString());
    m_sumar->setEnabled(fila.puedeSumar);
    // Preset so that closing the dialog without pressing one of the three buttons, with Escape for
    // instance, counts as keeping the earlier value and not as the answer to the previous
    // question.
    m_respuesta = OperacionConflicto::ocIgnorar;
    m_anteriorBtn->setFocus();
    ejecutaModal(*this);
    return m_respuesta;
}

// The form callback keeps a reference to dm, and kept forms are built with it, so dm must outlive
// both. puertaTarjeta is copied into the callback.
void instalaDialogosNomina(DmNomina &dm, PuertaTarjeta puertaTarjeta)
{
    ContextoNomina &c = dm.contexto();
    c.confirmaBorrarNomina = [](const QString &mensaje) {
        return dlgNomForma(dlgNomFormas().borra).pregunta(mensaje);
    };
    c.preguntaMontoRepetido = [](const FilaRepetida &fila) {
        return dlgNomForma(dlgNomFormas().monto, FilaRepetidaDialogo::Tipo::Monto).pregunta(fila);
    };
    c.preguntaFaltaRepetida = [](const FilaRepetida &fila) {
        return dlgNomForma(dlgNomFormas().falta, FilaRepetidaDialogo::Tipo::Falta).pregunta(fila);
    };
    // Opens the form with the given name and returns true only when it ends with mrOk. An unknown
    // name returns false, the same as a cancelled form, so a new form needs its own branch here
    // with the exact, case-sensitive name.
    c.abreForma = [&dm, puertaTarjeta](const QString &forma) {
        if (forma == QLatin1String("EditDiasHoras")) {
            return ejecutaModal(dlgNomForma(dlgNomFormas().diasHoras, dm)) == mrOk;
        }
        if (forma == QLatin1String("EditMontos")) {
            return ejecutaModal(dlgNomForma(dlgNomFormas().montos, dm)) == mrOk;
        }
        if (forma == QLatin1String("GridMontos")) {
            // A grid made for each opening: its columns follow the amounts as they are read.
            GridMovMontos grid(dm);
            return ejecutaModal(grid) == mrOk;
        }
        if (forma == QLatin1String("GridPrenomina")) {
            GridPrenomina grid(dm);
            return ejecutaModal(grid) == mrOk;
        }
        // The name requested and the member differ here: this one opens the form kept in asist,
        // the only one that also receives puertaTarjeta.
        if (forma == QLatin1String("EditPrenomina")) {
            return ejecutaModal(dlgNomForma(dlgNomFormas().asist, dm, puertaTarjeta)) == mrOk;
        }
        if (forma == QLatin1String("EditLiquidacion")) {
            return ejecutaModal(dlgNomForma(dlgNomFormas().liquidacion, dm)) == mrOk;
        }
        if (forma == QLatin1String("EditSimulaLiquidacion")) {
            return ejecutaModal(dlgNomForma(dlgNomFormas().simulaLiquidacion, dm)) == mrOk;
        }
        if (forma == QLatin1String("EditMontosSimulacion")) {
            return ejecutaModal(dlgNomForma(dlgNomFormas().montosSimulacion, dm)) == mrOk;
        }
        if (forma == QLatin1String("EditClasifi")) {
            return ejecutaModal(dlgNomForma(dlgNomFormas().clasifi, dm)) == mrOk;
        }
        return false;
    };
}

// Must run while the QApplication still exists, as widgets cannot outlive it, and with none of
// these dialogs open. Forms never requested are null, and deleting null does nothing; the pointers
// clear themselves, so a second call finds nothing left to delete here.
void liberaDialogosNomina()
{
    DlgNomFormas &f = dlgNomFormas();
    delete f.borra.data();
    delete f.monto.data();
    delete f.falta.data();
    delete f.diasHoras.data();
    delete f.montos.data();
    delete f.clasifi.data();
    delete f.asist.data();
    delete f.liquidacion.data();
    delete f.simulaLiquidacion.data();
    delete f.montosSimulacion.data();
    liberaGridsPeriodoNomina();
}

} // namespace cardo
