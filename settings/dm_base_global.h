#pragma once

#include "foundation/date_time.h"
#include "foundation/enumeraciones.h"
#include "foundation/globales_tabla.h"
#include "foundation/ole_variant.h"
#include "foundation/vela_params.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <map>

namespace cardo {

// The special projects a company may have turned on; each value is the number of its bit in the
// hexadecimal text of the special-projects setting.
enum class ProyectoEspecial : quint8 {
    peNinguno,
    peCosteo,
    peTransferencias,
    pePolizaEspecial,
    peRecontrataciones,
    peProg3,
    peProg4,
    peProg5,
    peProg6,
    peProg7,
    peProg8,
    peProg9,
    peProg10,
    peProg11,
    peProg12,
    peProg13,
    peProg14,
    peProg15,
    peProg16,
    peProg17,
    peProg18,
    peProg19,
};

// The in-memory copy of the open company's global settings: one typed value per setting
// number, read by number anywhere in the program, and the changed values written back to the
// server. The server itself is reached through the four abstract operations, which the
// company's settings object supplies (tests supply their own).
//
// Values written by descargar become the current ones only once the server has accepted them;
// until then they stay pending and the next save sends them again. A number outside the
// catalogue raises an error wherever it is used.
class DmBaseGlobal
{
public:
    static constexpr int kRenglonesDescripcionesGV = 14;

    DmBaseGlobal();
    virtual ~DmBaseGlobal() = default;
    DmBaseGlobal(const DmBaseGlobal &) = delete;
    DmBaseGlobal &operator=(const DmBaseGlobal &) = delete;

    // Each reads the setting as the type it asks for. The setting's own type gives its value;
    // another type is converted (a Boolean is 1 or 0 as a number, a number is true when not 0,
    // a text is read as its server text would be loaded as that type) or refused with an error
    // when there is no sound conversion (a Boolean as a date, a number beyond the 32-bit range
    // as an integer). getGlobalString gives the empty text for a setting that is not a text.
    bool getGlobalBooleano(int iCodigo) const;
    int getGlobalInteger(int iCodigo) const;
    double getGlobalReal(int iCodigo) const;
    DateTime getGlobalDate(int iCodigo) const;
    QString getGlobalString(int iCodigo) const;

    // Row 0 to 13, column 0 (code) or 1 (description); anything else raises an error.
    QString getArregloDescripcionesGV(int index1, int index2) const;
    // True when the project's bit is set in the hexadecimal text of the special-projects setting.
    bool okProyectoEspecial(ProyectoEspecial eProgEspecial) const;

    // Loads every setting of the open company. When the server call fails nothing changes.
    // Values left pending by a failed save are dropped: the server's values are the current ones.
    void conectar();
    // Loads the 14 descriptions of the global variables.
    void conectarDescripcionesGV();
    // Sends the parameters of valores (each named with the decimal text of a setting number)
    // whose values differ from the current ones, together with the values still pending from a
    // save that failed. An empty list sends nothing. A parameter named with a negative number is
    // skipped; one whose name is not a number of the catalogue raises an error before anything
    // is sent, and so does the text "NIL", which the server would take for no change. When the
    // server reports errors, or the call fails, the values stay pending and
    // the current ones are unchanged.
    void descargar(const VelaParams &valores, bool lActualizaDiccion);
    // True while some value waits for the server to accept it.
    bool hayPendientes() const { return !m_pendientes.empty(); }
    // Raised whenever the current values may have changed: each load and each save the server
    // accepted. What shows a setting can keep it until the version moves.
    quint64 version() const { return m_version; }

    // The type of the setting at a position (1 to 426); tgTexto elsewhere.
    static TipoGlobal getTipoPosicion(int posicion) { return getTipoGlobal(numeroGlobal(posicion)); }
    static constexpr int numGlobales() { return Globales::kNumGlobales; }

    // Run after each load and after each accepted save that asks for the data dictionary to be
    // refreshed; the dictionary renames its entities after the org-level names.
    void setAlCargar(std::function<void()> alCargar) { m_alCargar = std::move(alCargar); }
    void setAlCambiarGlobales(std::function<void()> alCambiar) { m_alCambiarGlobales = std::move(alCambiar); }

protected:
    // The settings as a one-dimensional array of texts indexed by position.
    virtual OleVariant getGlobales() = 0;
    virtual void grabaGlobales(const OleVariant &delta, bool lActualizaDiccion, int &errorCount) = 0;
    // A matrix whose rows are the variables and whose columns 0 and 1 the code and description.
    virtual OleVariant getDescripcionesGV() = 0;
    virtual void grabaDescripcionesGV(const OleVariant &delta, bool lActualizaDiccion, int &errorCount) = 0;

private:
    struct EntradaGlobal
    {
        TipoGlobal tipo = TipoGlobal::tgTexto;
        bool booleano = false;
        qint32 entero = 0;
        double real = 0.0; // floats and dates
        QString texto;
    };

    const EntradaGlobal &entrada(int iCodigo) const;
    static EntradaGlobal desdeTextoServidor(TipoGlobal tipo, const QString &texto);
    static EntradaGlobal desdeParametro(TipoGlobal tipo, const OleVariant &valor);
    static QString aTextoServidor(const EntradaGlobal &valor);
    static bool iguales(const EntradaGlobal &a, const EntradaGlobal &b);

    std::array<EntradaGlobal, Globales::kNumGlobales + 1> m_arreglo;
    std::map<int, EntradaGlobal> m_pendientes; // by position
    std::array<std::array<QString, 2>, kRenglonesDescripcionesGV> m_descripcionesGV;
    std::function<void()> m_alCargar;
    std::function<void()> m_alCambiarGlobales;
    quint64 m_version = 0;
};

} // namespace cardo
