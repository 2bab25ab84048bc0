// A test board with a collection open in place of the designed levels, read
// from text; the run as it was comes back after the test.
#pragma once

#include <string>

#include "board_fixture.h"
#include "core/collection.h"
#include "core/collection_run.h"

namespace board_fixture {

class CollectionBoardTest : public BoardTest {
 protected:
  // Opens the collection in `text`; `name` stands for its file.
  void open_collection_text(const std::string& text, const std::string& name) {
    collection_run = CollectionRun{};
    collection_run.open = true;
    collection_run.collection = read_collection_text(text, name);
  }
  void TearDown() override {
    collection_run = saved_;
    BoardTest::TearDown();
  }

 private:
  CollectionRun saved_ = collection_run;  // the run as the test found it
};

}  // namespace board_fixture
