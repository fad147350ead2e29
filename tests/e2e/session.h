#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "app_folder.h"
#include "engine_record.h"
#include "layout_snapshot.h"
#include "main_window.h"
#include "program.h"
#include "wait.h"

namespace e2e {

// A program started from its own folder and showing its main window: what almost every test
// begins with.
class Session {
 public:
  // A fresh standard folder (program, development engine, FRONTPAGE.HTM) for this test.
  static Session Start(const LaunchOptions& options = {});

  // A prepared folder; throws, naming any message box the program showed instead, when no
  // main window appears.
  static Session StartIn(const AppFolder& folder, const LaunchOptions& options = {});

  const AppFolder& Folder() const { return m_folder; }
  const Program& Process() const { return m_program; }
  const EngineRecord& Record() const { return m_record; }
  HWND Window() const { return m_window; }
  HWND Control(ControlId id) const { return ControlOf(m_window, id); }

  // Waits until a settled read of the layout equals the expected one and returns the last
  // settled read either way, for the failure message.
  std::optional<LayoutSnapshot> WaitForLayout(const LayoutSnapshot& expected,
                                              std::chrono::milliseconds timeout = kDefaultTimeout) const;

  // Waits until the engine reports that the start page has loaded, so that what the test does
  // next meets a settled page.
  ::testing::AssertionResult WaitForStartPage() const;

 private:
  Session(AppFolder folder, Program program, HWND window)
      : m_folder(std::move(folder)),
        m_program(std::move(program)),
        m_record(m_program.RecordFile()),
        m_window(window) {}

  AppFolder m_folder;
  Program m_program;
  EngineRecord m_record;
  HWND m_window;
};

}  // namespace e2e
