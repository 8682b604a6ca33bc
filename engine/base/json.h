// A small streaming JSON writer for state dumps: objects, arrays, strings, numbers, bools, null.
#pragma once

#include <string>
#include <vector>

namespace engine {

class JsonWriter {
  public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(const std::string& k); // inside an object, before each value

    JsonWriter& value(const std::string& s);
    JsonWriter& value(const char* s);
    JsonWriter& value(bool b);
    JsonWriter& value(int i);
    JsonWriter& value(unsigned i);
    JsonWriter& value(long long i);
    JsonWriter& value(double d); // shortest form that reads back the same float
    JsonWriter& null();

    const std::string& str() const { return out_; }

  private:
    void separator();
    std::string out_;
    std::vector<bool> first_; // per open container: no element written yet
    bool afterKey_ = false;
};

} // namespace engine
