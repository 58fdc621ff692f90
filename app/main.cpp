// The process entry: hands the window's design, its stored definition and its code to the forms runtime.
#include <memory>

#include "app/icon.h"
#include "assets/form1_stored.h"
#include "forms/program.h"
#include "player/form1.h"
#include "player/form1_design.h"

int main() {
  forms::ProgramDescriptor program;
  program.design = &player::Form1Design();
  program.storedDefinition = Form1StoredDefinition();
  program.createForm = [](forms::Runtime& runtime) -> std::unique_ptr<forms::FormEvents> {
    return std::make_unique<player::Form1>(runtime);
  };
  program.icon = app::WindowIcon();
  forms::RunProgram(program);
}
