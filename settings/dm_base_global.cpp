/*
 * Holds the open company's settings as typed entries indexed by catalogue position, and converts
 * them on the way in, on the way out and when read. A load turns each server text into an entry of
 * its position's type, and the readers translate a setting number into a position and convert from
 * that type. A save merges the new parameters with the values left over from a failed save, sends
 * one text per position and updates the current entries only after the server accepts. Both build
 * their result in local copies first, so an error midway leaves the stored state usable.
 */
#include "settings/dm_base_global.h"

#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/money.h"
#include "foundation/number_format.h"
#include "foundation/text_utils.h"

#include <cmath>
#include <limits>

namespace cardo {

namespace {

// Serves in both directions: on loading it stands for a setting without a value, and in a save it
// fills each position that does not change.
const QString kGlobalesNil = QStringLiteral("NIL");

// A decimal integer after trimming; 0 when the text is not one.
qint32 globalesTextoAEntero(const QString &texto)
{
    // The whole trimmed text has to be a decimal number in range: " 42 " gives 42, while "42x" and
    // "3.5" give 0.
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok, 10);
    return ok ? valor : 0;
}

double globalesTextoAReal(const QString &texto)
{
    double valor = 0.0;
    return tryStrToFloat(texto.trimmed(), valor) ? valor : 0.0;
}

// A value of a list or a reply as text; one that cannot be read counts as "no value".
QString globalesElementoTexto(const OleVariant &arreglo, int indice)
{
    // Errors stop here so that one unreadable element empties one setting instead of aborting the
    // whole load.
    try {
        // A reply that is not a list, or is shorter than the catalogue, yields the marker for the
        // positions it lacks.
        if (!arreglo.isArray() || arreglo.dimCount() != 1 || indice < arreglo.lowBound() ||
            indice > arreglo.highBound()) {
            return kGlobalesNil;
        }
        const OleVariant valor = arreglo.at(indice);
        if (valor.isEmpty() || valor.isNull()) {
            return kGlobalesNil;
        }
        return varToStr(valor);
    } catch (const Error &) {
        return kGlobalesNil;
    }
}

Error globalesNumeroInvalido(int iCodigo)
{
    return Error(QStringLiteral("No existe el global número %1").arg(iCodigo));
}

} // namespace

DmBaseGlobal::DmBaseGlobal()
{
    // Types are set before any load, so early reads give the right kind of empty value and
    // descargar can take a parameter's type from its entry. Slot 0 is no setting: posicionGlobal
    // returns 0 for an unknown number.
    for (int p = 1; p <= Globales::kNumGlobales; ++p) {
        m_arreglo[p].tipo = getTipoPosicion(p);
    }
}

// The readers all pass through here, which makes an unknown number an error instead of a silent
// default.
const DmBaseGlobal::EntradaGlobal &DmBaseGlobal::entrada(int iCodigo) const
{
    const int posicion = posicionGlobal(iCodigo);
    if (posicion == 0) {
        throw globalesNumeroInvalido(iCodigo);
    }
    return m_arreglo[posicion];
}

bool DmBaseGlobal::getGlobalBooleano(int iCodigo) const
{
    const EntradaGlobal &e = entrada(iCodigo);
    switch (e.tipo) {
    case TipoGlobal::tgBooleano:
        return e.booleano;
    case TipoGlobal::tgNumero:
        return e.entero != 0;
    case TipoGlobal::tgFloat:
    case TipoGlobal::tgFecha:
        return e.real != 0.0;
    default:
        return strSNABool(e.texto);
    }
}

int DmBaseGlobal::getGlobalInteger(int iCodigo) const
{
    const EntradaGlobal &e = entrada(iCodigo);
    switch (e.tipo) {
    case TipoGlobal::tgBooleano:
        return e.booleano ? 1 : 0;
    case TipoGlobal::tgNumero:
        return e.entero;
    case TipoGlobal::tgFloat:
    case TipoGlobal::tgFecha: {
        // The fraction is dropped towards zero before the range test: 3.9 gives 3, -3.9 gives -3,
        // and 2147483647.5 still fits. The finite check is needed because comparisons with NaN are
        // false and would let it reach the cast.
        const double entero = std::trunc(e.real);
        if (!std::isfinite(entero) || entero < double(std::numeric_limits<qint32>::min()) ||
            entero > double(std::numeric_limits<qint32>::max())) {
            throw Error(QStringLiteral("El global número %1 no cabe en un entero").arg(iCodigo));
        }
        return int(entero);
    }
    default:
        return globalesTextoAEntero(e.texto);
    }
}

double DmBaseGlobal::getGlobalReal(int iCodigo) const
{
    const EntradaGlobal &e = entrada(iCodigo);
    switch (e.tipo) {
    case TipoGlobal::tgBooleano:
        return e.booleano ? 1.0 : 0.0;
    case TipoGlobal::tgNumero:
        return e.entero;
    case TipoGlobal::tgFloat:
    case TipoGlobal::tgFecha:
        return e.real;
    default:
        return globalesTextoAReal(e.texto);
    }
}

DateTime DmBaseGlobal::getGlobalDate(int iCodigo) const
{
    const EntradaGlobal &e = entrada(iCodigo);
    switch (e.tipo) {
    case TipoGlobal::tgBooleano:
        throw Error(QStringLiteral("El global número %1 no es una fecha").arg(iCodigo));
    case TipoGlobal::tgNumero:
        // A number is taken as a count of days, the same unit that date entries keep in real.
        return DateTime(e.entero);
    case TipoGlobal::tgFloat:
    case TipoGlobal::tgFecha:
        return DateTime(e.real);
    default:
        return aaaammddAFecha(e.texto);
    }
}

QString DmBaseGlobal::getGlobalString(int iCodigo) const
{
    const EntradaGlobal &e = entrada(iCodigo);
    return e.tipo == TipoGlobal::tgTexto ? e.texto : QString();
}

QString DmBaseGlobal::getArregloDescripcionesGV(int index1, int index2) const
{
    if (index1 < 0 || index1 >= kRenglonesDescripcionesGV || index2 < 0 || index2 > 1) {
        throw Error(
            QStringLiteral("No existe la descripción de variable global [%1, %2]").arg(index1).arg(index2));
    }
    return m_descripcionesGV[index1][index2];
}

bool DmBaseGlobal::okProyectoEspecial(ProyectoEspecial eProgEspecial) const
{
    // The enumerator's value is the bit number, so inserting or reordering enumerators would make
    // existing settings turn on other projects.
    return bitActivoEnHexa(int(eProgEspecial), getGlobalString(Globales::kProyectosEspeciales));
}

// Fills only the member that belongs to the type, plus entero for a Boolean; the rest keep their
// defaults. Code that uses an entry must therefore look at tipo first.
DmBaseGlobal::EntradaGlobal DmBaseGlobal::desdeTextoServidor(TipoGlobal tipo, const QString &texto)
{
    EntradaGlobal e;
    e.tipo = tipo;
    switch (tipo) {
    case TipoGlobal::tgBooleano:
        e.booleano = strSNABool(texto);
        e.entero = e.booleano ? 1 : 0;
        break;
    case TipoGlobal::tgFloat:
        e.real = globalesTextoAReal(texto);
        break;
    case TipoGlobal::tgNumero:
        e.entero = globalesTextoAEntero(texto);
        break;
    case TipoGlobal::tgFecha:
        e.real = aaaammddAFecha(texto).days();
        break;
    default:
        e.texto = texto;
        break;
    }
    return e;
}

// A parameter that was never given a value reads as the type's empty value.
DmBaseGlobal::EntradaGlobal DmBaseGlobal::desdeParametro(TipoGlobal tipo, const OleVariant &valor)
{
    EntradaGlobal e;
    e.tipo = tipo;
    // Tested before any conversion, so toBool, toInt and the others are not called on a null or
    // empty value.
    const bool vacio = valor.isNull() || valor.isEmpty();
    switch (tipo) {
    case TipoGlobal::tgBooleano:
        e.booleano = !vacio && valor.toBool();
        e.entero = e.booleano ? 1 : 0;
        break;
    case TipoGlobal::tgFloat:
        e.real = vacio ? 0.0 : valor.toDouble();
        break;
    case TipoGlobal::tgNumero:
        e.entero = vacio ? 0 : valor.toInt();
        break;
    case TipoGlobal::tgFecha:
        e.real = vacio ? 0.0 : valor.toDateTime().days();
        break;
    default:
        e.texto = vacio ? QString() : valor.toString();
        break;
    }
    return e;
}

// Counterpart of desdeTextoServidor: what is written here for a type has to be readable there on
// the next load.
QString DmBaseGlobal::aTextoServidor(const EntradaGlobal &valor)
{
    switch (valor.tipo) {
    case TipoGlobal::tgBooleano:
        return boolAStrSN(valor.booleano);
    case TipoGlobal::tgFloat:
        return floatToStr(valor.real);
    case TipoGlobal::tgNumero:
        return QString::number(valor.entero);
    case TipoGlobal::tgFecha:
        return fechaAAAAMMDD(DateTime(valor.real));
    default:
        return valor.texto;
    }
}

// Only a's type is looked at, so both entries must have the same one; descargar ensures it by
// building the new entry with the current entry's type. Reals are compared exactly, so the
// smallest difference counts as a change.
bool DmBaseGlobal::iguales(const EntradaGlobal &a, const EntradaGlobal &b)
{
    switch (a.tipo) {
    case TipoGlobal::tgBooleano:
        return a.booleano == b.booleano;
    case TipoGlobal::tgFloat:
    case TipoGlobal::tgFecha:
        return a.real == b.real;
    case TipoGlobal::tgNumero:
        return a.entero == b.entero;
    default:
        return a.texto == b.texto;
    }
}

void DmBaseGlobal::conectar()
{
    // Fetched before anything is touched: if the call throws, the current and pending values stay
    // as they were.
    const OleVariant valores = getGlobales();
    std::array<EntradaGlobal, Globales::kNumGlobales + 1> cargados;
    for (int p = 1; p <= Globales::kNumGlobales; ++p) {
        QString texto = globalesElementoTexto(valores, p);
        // Without this the marker itself would become the value of a text setting.
        if (texto == kGlobalesNil) {
            texto.clear();
        }
        cargados[p] = desdeTextoServidor(getTipoPosicion(p), texto);
    }
    m_arreglo = std::move(cargados);
    m_pendientes.clear();
    ++m_version;
    // Runs last, so the callback already reads the new values and version.
    if (m_alCargar) {
        m_alCargar();
    }
}

void DmBaseGlobal::conectarDescripcionesGV()
{
    const OleVariant matriz = getDescripcionesGV();
    const bool esMatriz = matriz.isArray() && matriz.dimCount() == 2;
    for (int i = 0; i < kRenglonesDescripcionesGV; ++i) {
        std::array<QString, 2> &renglon = m_descripcionesGV[i];
        // Cleared first, so a row missing from the reply does not keep the previous company's
        // description.
        renglon = {};
        // Dimension 1 is the rows and dimension 2 the columns; a row is read only when it exists
        // and columns 0 and 1 are both within bounds.
        if (!esMatriz || i < matriz.lowBound(1) || i > matriz.highBound(1) || matriz.lowBound(2) > 0 ||
            matriz.highBound(2) < 1) {
            continue;
        }
        try {
            const OleVariant codigo = matriz.at(i, 0);
            const OleVariant descripcion = matriz.at(i, 1);
            if (codigo.isNull() || codigo.isEmpty()) {
                continue;
            }
            renglon = {QString::number(codigo.toInt()), varToStr(descripcion)};
        } catch (const Error &) {
            // A row that cannot be converted is left blank and the remaining ones are still
            // loaded.
            renglon = {};
        }
    }
}

void DmBaseGlobal::descargar(const VelaParams &valores, bool lActualizaDiccion)
{
    if (valores.isEmpty()) {
        return;
    }
    // Work goes on in a copy, so a bad name or text found halfway through the list leaves the
    // pending values untouched.
    std::map<int, EntradaGlobal> pendientes = m_pendientes;
    for (int i = 0; i < valores.count(); ++i) {
        const VelaParam &parametro = valores.at(i);
        bool ok = false;
        const int numero = parametro.name.trimmed().toInt(&ok, 10);
        if (ok && numero < 0) {
            continue;
        }
        const int posicion = ok ? posicionGlobal(numero) : 0;
        if (posicion == 0) {
            throw Error(QStringLiteral("No existe el global \"%1\"").arg(parametro.name));
        }
        const EntradaGlobal nuevo = desdeParametro(m_arreglo[posicion].tipo, parametro.value);
        // The server takes "NIL" for a setting that does not change, so that text cannot be saved.
        if (nuevo.tipo == TipoGlobal::tgTexto && nuevo.texto == kGlobalesNil) {
            throw Error(
                QStringLiteral("El texto \"NIL\" no puede grabarse en el global número %1").arg(numero));
        }
        // Going back to the current value cancels a pending change. With 5 current and 7 pending
        // from a failed save, a new 5 removes the 7 and the position is sent as unchanged. If a
        // setting appears twice in the list, the later one wins.
        if (iguales(nuevo, m_arreglo[posicion])) {
            pendientes.erase(posicion);
        } else {
            pendientes[posicion] = nuevo;
        }
    }

    // Slot 0 exists only so that indexes equal positions; it always carries the marker. The call
    // is made even when no value differs, with the marker in every slot.
    OleVariant delta = OleVariant::createArray(0, Globales::kNumGlobales, varOleStr);
    for (int p = 0; p <= Globales::kNumGlobales; ++p) {
        delta.setAt(p, OleVariant(kGlobalesNil));
    }
    for (const auto &[posicion, valor] : pendientes) {
        delta.setAt(posicion, OleVariant(aTextoServidor(valor)));
    }

    int errorCount = 0;
    try {
        grabaGlobales(delta, lActualizaDiccion, errorCount);
    } catch (...) {
        // The merged set is kept, so the next save with a non-empty list sends these values again,
        // even if it names other settings.
        m_pendientes = std::move(pendientes);
        throw;
    }
    if (errorCount > 0) {
        m_pendientes = std::move(pendientes);
        throw Error(QStringLiteral("Error al Grabar en Tabla Global"));
    }
    // Reached only when the call returned without reporting errors; from here on the readers see
    // the new values.
    for (const auto &[posicion, valor] : pendientes) {
        m_arreglo[posicion] = valor;
    }
    m_pendientes.clear();
    ++m_version;
    // Called after the entries and the version are updated, so the callback reads what was just
    // saved.
    if (lActualizaDiccion && m_alCambiarGlobales) {
        m_alCambiarGlobales();
    }
}

} // namespace cardo
