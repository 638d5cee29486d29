/*
 * Asks the user for a report's parameter values in a dialog whose rows are built from a variant
 * array. capturaParametros loads the array, builds the rows, runs the dialog and hands the array
 * back only on OK. accept turns the controls into typed values before the dialog closes, because
 * hiding it deletes the rows. Four lists run in parallel, entry r describing parameter r + 1, so
 * they must be filled and cleared together.
 */
#include "reportes/widgets/parametros.h"

#include "foundation/date_format.h"
#include "foundation/date_utils.h"
#include "foundation/enumeraciones.h"
#include "foundation/error.h"
#include "foundation/money.h"
#include "foundation/widgets/vela_dialogo.h"
#include "ui/core/vela_fecha.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

namespace cardo {

namespace {

const QString kParCaption = QString::fromUtf8("Parámetros del Reporte");
const QString kParOkHint = QStringLiteral("Aceptar y Escribir Datos");
const QString kParCancelarHint = QStringLiteral("Cancelar Cambios");
constexpr int kParAyuda = 55180;
constexpr int kParAncho = 457;

} // namespace

Parametros::Parametros(QWidget *parent)
    : VelaDlgModal(parent)
{
    setObjectName(QStringLiteral("Parametros"));
    setWindowTitle(kParCaption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setProperty("helpContext", kParAyuda);
    ok()->setText(QStringLiteral("  &OK"));
    ok()->setToolTip(kParOkHint);
    cancelar()->setText(QStringLiteral("&Cancelar"));
    cancelar()->setToolTip(kParCancelarHint);
    resize(kParAncho, 154);
}

// Old rows are dropped because they describe the former array. The count is not compared with the
// array here; construyeRenglones does that row by row.
void Parametros::setParams(const OleVariant &params, int cuenta)
{
    liberaRenglones();
    m_params = params;
    m_cuenta = cuenta;
}

QWidget *Parametros::control(int renglon) const
{
    return renglon >= 0 && renglon < m_controles.size() ? m_controles.at(renglon) : nullptr;
}

QLabel *Parametros::etiqueta(int renglon) const
{
    return renglon >= 0 && renglon < m_etiquetas.size() ? m_etiquetas.at(renglon) : nullptr;
}

void Parametros::construyeRenglones()
{
    liberaRenglones();
    if (m_cuenta > kMaxParametros) {
        throw Error(QString::fromUtf8("El reporte tiene %1 parámetros; se pueden capturar hasta %2")
                        .arg(m_cuenta)
                        .arg(kMaxParametros));
    }
    try {
        // Rows are 20 pixels apart: with three parameters they sit at 10, 30 and 50, y ends at 70,
        // and the dialog becomes 150 high.
        int y = 10;
        for (int i = 1; i <= m_cuenta; ++i, y += 20) {
            // falla always throws, so the code after a failed check can rely on the condition it
            // tested.
            const auto falla = [i](const QString &porque) {
                throw Error(QString::fromUtf8("El parámetro %1 del reporte no se puede mostrar: %2")
                                .arg(i)
                                .arg(porque));
            };
            if (!m_params.isArray() || m_params.dimCount() != 1 || i < m_params.lowBound() ||
                i > m_params.highBound()) {
                falla(QString::fromUtf8("no está en la lista de parámetros"));
            }
            const OleVariant p = m_params.at(i);
            // Wider bounds are accepted as long as 1 to 3 exist: an element running from 0 to 3
            // passes, one from 1 to 2 does not.
            if (!p.isArray() || p.dimCount() != 1 || p.lowBound() > 1 || p.highBound() < 3) {
                falla(QString::fromUtf8("no tiene título, valor y tipo"));
            }
            const QString titulo = p.at(1).toString();
            const OleVariant valor = p.at(2);
            const int tipo = p.at(3).toInt();
            // Checked before the cast, so the switch below works on a type in the known range.
            if (tipo < 0 || tipo > int(TipoGlobal::tgBlob)) {
                falla(QString::fromUtf8("su tipo %1 no se conoce").arg(tipo));
            }
            auto *etiqueta = new QLabel(titulo + QLatin1Char(':'), areaCliente());
            etiqueta->setObjectName(QStringLiteral("etiqueta%1").arg(i));
            etiqueta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            etiqueta->setGeometry(10, y, 200, 17);
            QWidget *control = nullptr;
            const QString texto = valor.isNull() || valor.isEmpty() ? QString() : valor.toString();
            switch (TipoGlobal(tipo)) {
            case TipoGlobal::tgBooleano: {
                auto *caja = new QCheckBox(QStringLiteral(" "), areaCliente());
                caja->setChecked(valor.basicType() == varBoolean ? valor.toBool() : strSNABool(texto));
                caja->setGeometry(225, y - 2, 60, 21);
                control = caja;
                break;
            }
            case TipoGlobal::tgFecha: {
                auto *fecha = new VelaFecha(areaCliente());
                fecha->setOpcional(true);
                // A date variant is taken as it is, a text must parse as a date, and a blank value
                // leaves the edit without a date.
                if (valor.basicType() == varDate) {
                    fecha->setValue(valor.toDateTime());
                } else if (!texto.trimmed().isEmpty()) {
                    const DateTime leida = textoAFecha(texto);
                    if (leida.isEmpty()) {
                        falla(QString::fromUtf8("su valor «%1» no es una fecha").arg(texto));
                    }
                    fecha->setValue(leida);
                } else {
                    fecha->clear();
                }
                fecha->setGeometry(225, y - 4, 130, 21);
                control = fecha;
                break;
            }
            case TipoGlobal::tgTexto:
            case TipoGlobal::tgFloat:
            case TipoGlobal::tgNumero:
            case TipoGlobal::tgAutomatico: {
                auto *edit = new QLineEdit(texto, areaCliente());
                edit->setGeometry(225, y - 4, TipoGlobal(tipo) == TipoGlobal::tgTexto ? 200 : 100, 21);
                control = edit;
                break;
            }
            case TipoGlobal::tgMemo:
            case TipoGlobal::tgBlob:
                break;
            }
            if (control != nullptr) {
                control->setObjectName(QStringLiteral("parametro%1").arg(i));
                control->show();
            }
            etiqueta->show();
            m_etiquetas.append(etiqueta);
            // Memos and blobs add a null control, which keeps the four lists aligned with the
            // parameter numbers.
            m_controles.append(control);
            m_tipos.append(tipo);
            m_titulos.append(titulo);
        }
        areaCliente()->setMinimumSize(kParAncho - 2 * 8, y);
        resize(kParAncho, y + 80);
        if (!m_controles.isEmpty() && m_controles.first() != nullptr) {
            m_controles.first()->setFocus(Qt::OtherFocusReason);
        }
    } catch (...) {
        liberaRenglones();
        throw;
    }
}

void Parametros::liberaRenglones()
{
    for (QWidget *w : m_controles) {
        delete w;
    }
    for (QLabel *l : m_etiquetas) {
        delete l;
    }
    m_controles.clear();
    m_etiquetas.clear();
    m_tipos.clear();
    m_titulos.clear();
}

void Parametros::showEvent(QShowEvent *event)
{
    // capturaParametros has normally built the rows already; they are built here when the dialog
    // is shown without them, for instance again after a hide. The error is shown on the spot
    // because Qt does not support exceptions leaving an event handler.
    if (m_etiquetas.isEmpty() && m_cuenta > 0) {
        try {
            construyeRenglones();
        } catch (const Error &e) {
            dialogoError(kParCaption, e.message(), kParAyuda);
        }
    }
    VelaDlgModal::showEvent(event);
}

void Parametros::hideEvent(QHideEvent *event)
{
    VelaDlgModal::hideEvent(event);
    liberaRenglones();
}

// Works on a copy of m_params and stops at the first value it cannot read, so a failure leaves the
// stored array unchanged.
OleVariant Parametros::leeValores() const
{
    OleVariant resultado = m_params;
    for (int r = 0; r < m_etiquetas.size(); ++r) {
        const int i = r + 1;
        OleVariant elemento = OleVariant::createArray(1, 3);
        elemento.setAt(1, m_titulos.at(r));
        elemento.setAt(3, m_tipos.at(r));
        QWidget *w = m_controles.at(r);
        const auto falla = [&](const QString &mensaje) {
            if (w != nullptr) {
                w->setFocus(Qt::OtherFocusReason);
            }
            throw Error(mensaje);
        };
        switch (TipoGlobal(m_tipos.at(r))) {
        case TipoGlobal::tgBooleano:
            elemento.setAt(2, static_cast<QCheckBox *>(w)->isChecked());
            break;
        case TipoGlobal::tgFloat:
        case TipoGlobal::tgNumero: {
            const QString texto = static_cast<QLineEdit *>(w)->text().trimmed();
            double numero = 0.0;
            if (!texto.isEmpty()) {
                bool ok = false;
                numero = texto.toDouble(&ok);
                if (!ok) {
                    falla(QString::fromUtf8("El parámetro «%1» es un número: «%2» no lo es")
                              .arg(m_titulos.at(r), texto));
                }
            }
            elemento.setAt(2, numero);
            break;
        }
        case TipoGlobal::tgFecha: {
            auto *fecha = static_cast<VelaFecha *>(w);
            // Idle the edit shows its value in the long form; only a text typed over it is read.
            const QString enReposo =
                fecha->isNull() ? QString() : formatDateTime(QStringLiteral("dd/mmm/yyyy"), fecha->value());
            // With the focus the text is checked even when blank; without it, only a text that is
            // neither blank nor the resting form is checked.
            const bool escrito =
                fecha->hasFocus() || (fecha->texto() != enReposo && !fecha->texto().trimmed().isEmpty());
            if (escrito && !fecha->validaTexto()) {
                falla(QString::fromUtf8("La fecha del parámetro «%1» no es válida: «%2»")
                          .arg(m_titulos.at(r), fecha->texto()));
            }
            elemento.setAt(2, fecha->value());
            break;
        }
        case TipoGlobal::tgTexto:
        case TipoGlobal::tgAutomatico:
            // Texts go back untrimmed, unlike numbers.
            elemento.setAt(2, static_cast<QLineEdit *>(w)->text());
            break;
        case TipoGlobal::tgMemo:
        case TipoGlobal::tgBlob:
            break;
        }
        resultado.setAt(i, elemento);
    }
    return resultado;
}

void Parametros::accept()
{
    try {
        // Assigned only after all rows were read. On an error the base accept is skipped, so the
        // dialog stays open and its rows survive.
        m_params = leeValores();
    } catch (const Error &e) {
        dialogoError(kParCaption, e.message(), kParAyuda);
        return;
    }
    VelaDlgModal::accept();
}

bool capturaParametros(OleVariant &params, int cuenta)
{
    // The form is kept between calls; if something else deletes it, the QPointer turns null and
    // the next call creates another.
    static QPointer<Parametros> forma;
    if (forma.isNull()) {
        forma = new Parametros();
        registraFormaDeAplicacion(forma.data());
    }
    forma->setParams(params, cuenta);
    try {
        // Built before the dialog runs, so a bad parameter stops the report without showing it.
        // showEvent then finds the rows and does not build them again.
        forma->construyeRenglones();
    } catch (const Error &e) {
        dialogoError(kParCaption, e.message(), kParAyuda);
        return false;
    }
    if (ejecutaModal(*forma) != mrOk) {
        return false;
    }
    // The rows are gone by now; the result comes from the array that accept stored.
    params = forma->params();
    return true;
}

} // namespace cardo
