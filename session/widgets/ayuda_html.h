#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace cardo {

// The message of a help request when the help's files are not on this computer.
inline constexpr const char *kAyudaNoInstalada =
    "La ayuda de CARDO no está instalada en esta computadora. Pida al responsable de sistemas que "
    "copie los archivos de ayuda junto al programa.";

// The commands of the HTML help viewer that the help requests turn into.
inline constexpr int kAyudaTemaPorOmision = 0;
inline constexpr int kAyudaContenido = 1;
inline constexpr int kAyudaIndice = 2;
inline constexpr int kAyudaContexto = 15;
inline constexpr int kAyudaCierraTodo = 18;

// The help requests that the application raises (the commands of the older help system).
inline constexpr int kPeticionContexto = 1;
inline constexpr int kPeticionContenido = 3;
inline constexpr int kPeticionAyudaDeAyuda = 4;
inline constexpr int kPeticionContextoEmergente = 8;
inline constexpr int kPeticionBuscador = 11;
inline constexpr int kPeticionPalabraParcial = 261;

// Shows help files. The help of a file "Cardo.chm" is the folder of HTML pages beside it with
// the file's name without its extension ("Cardo/"): "index.html" is the default topic and the
// contents, "indice.html" the index (where the reader looks the keyword up), and
// "contexto/<number>.html" the topic of a context number.
class VisorAyuda
{
public:
    virtual ~VisorAyuda() = default;
    // Issues a viewer command for the help file; true when a help window was opened.
    virtual bool muestra(const QString &archivo, int comando, const QVariant &dato) = 0;
    virtual void cierraTodo() = 0;
    // Whether the help of the file is installed at all; a request to help that is not is answered
    // by one message that says so.
    virtual bool instalada(const QString &) const { return true; }
};

// The viewer that hands the help pages to the desktop's browser.
class VisorAyudaLocal final : public VisorAyuda
{
public:
    bool muestra(const QString &archivo, int comando, const QVariant &dato) override;
    void cierraTodo() override {}
    // Its pages' folder is there.
    bool instalada(const QString &archivo) const override;

    // The page that a command shows; empty when the command shows none.
    static QString pagina(const QString &archivo, int comando, const QVariant &dato);
};

// The application's help handler: turns a help request into a viewer command and shows what the
// viewer failed to show in the application's error box ("No Hay Ayuda de HTML" when there is no
// viewer, kAyudaNoInstalada when the help's files are not installed), naming the help file without
// its folder. Always true, and sets llamaAyuda to false so that no other help runs.
bool ejecutaComandoAyuda(const QString &archivo, quint16 comando, const QVariant &dato, bool &llamaAyuda);

// The viewer that the help handler uses (none: help is unavailable). At start the local viewer
// is installed.
void instalaVisorAyuda(std::unique_ptr<VisorAyuda> visor);
// Closes every help window and forgets the viewer; the program calls it when it ends.
void finalizaAyuda();

// Where the help handler's errors go; by default the application's error box. An empty
// function returns to the default.
using ManejadorErrorAyuda = std::function<void(const QString &mensaje)>;
void instalaManejadorErrorAyuda(ManejadorErrorAyuda manejador);

} // namespace cardo
