#pragma once

#include "session/client_registry_dialogos.h"
#include "session/vela_client_registry.h"
#include "session/widgets/network_browser.h"
#include "test_support/temp_dir.h"

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace cardo {

// Makes the form the active window and processes what is pending, as a shown dialog would be.
void sesDlgActiva(QWidget &form);
void sesDlgProcesa();
// Types the text into w (null: the focused widget) as key events that carry it, accented letters
// included.
void sesDlgEscribe(QWidget *w, const QString &texto);
// Presses a key on w (null: the focused widget).
void sesDlgTecla(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Clicks a widget with the left button at its centre.
void sesDlgClic(QWidget *w);

// A named child of the form, or a failed test.
template <class T> T *sesDlgHijo(const QObject &form, const char *nombre)
{
    T *hijo = form.findChild<T *>(QString::fromLatin1(nombre));
    if (hijo == nullptr) {
        throw std::logic_error(std::string("no child named ") + nombre);
    }
    return hijo;
}

// The network source of the application's browser while the object lives.
class SesDlgRedInstalada final
{
public:
    explicit SesDlgRedInstalada(EnumeradorRed *red) { instalaEnumeradorRed(red); }
    ~SesDlgRedInstalada() { instalaEnumeradorRed(nullptr); }
    SesDlgRedInstalada(const SesDlgRedInstalada &) = delete;
    SesDlgRedInstalada &operator=(const SesDlgRedInstalada &) = delete;
};

// The settings object of the application on a settings file of its own, for one test; the file
// can be made unwritable. It remembers the error boxes its dialogs were asked to show.
class SesDlgRegistro final : public ClientRegistryDialogos
{
public:
    explicit SesDlgRegistro(bool escribible = true);
    ~SesDlgRegistro() override;

    void dialogoError(const QString &caption, const QString &mensaje) override;
    bool configuraServidor(ConfiguracionServidor &datos) override;

    VelaClientRegistry &registro() { return *clientRegistry(); }

    QStringList errores;
    int vecesServidor = 0;
    // What the server dialog answers: given, it accepts with these values.
    std::unique_ptr<ConfiguracionServidor> respuesta;

private:
    cardo::testing::TempDir m_dir;
};

} // namespace cardo
