#include "platform/json_document.h"

#include <cstdint>
#include <cstring>

#include "platform/json_reader.h"

namespace rs {

// The reader's handler: values wait on a stack until their container ends,
// then move to the document's nodes in one row, so every container's
// children are contiguous and the tree is built without recursion. A
// container at the visited depth is handed to the visitor and then dropped.
class JsonDocument::Builder {
 public:
  static constexpr std::size_t kMaxCount = UINT32_MAX;

  Builder(JsonDocument& document, std::size_t visitDepth, const Visitor* visit)
      : document_(document), visitDepth_(visitDepth), visit_(visit) {}

  bool null() { return push(Node{}); }
  bool boolean(bool value) {
    Node node;
    node.type = Type::Boolean;
    node.boolean = value;
    return push(node);
  }
  bool integer(std::int64_t value) {
    Node node;
    node.type = Type::Integer;
    node.integer = value;
    return push(node);
  }
  bool unsignedInteger(std::uint64_t value) {
    Node node;
    node.type = Type::Unsigned;
    node.unsignedInteger = value;
    return push(node);
  }
  bool floating(double value) {
    Node node;
    node.type = Type::Float;
    node.number = value;
    return push(node);
  }
  bool string(std::string_view value) { return fits(value.size()) && push(text(value)); }
  bool key(std::string_view value) { return string(value); }
  bool startObject(std::size_t at) { return open(Type::Object, at); }
  bool endObject(std::size_t end) { return close(2, end); }
  bool startArray(std::size_t at) { return open(Type::Array, at); }
  bool endArray(std::size_t end) { return close(1, end); }

  Refusal refusal() const { return refusal_; }

  bool finish() {
    if (pending_.size() != 1 || !opened_.empty()) return false;
    document_.root_ = pending_.front();
    return true;
  }

 private:
  struct Open {
    Type type;
    std::size_t firstPending;  // where its children start in pending_
    std::size_t nodes;         // the document's sizes when it opened
    std::size_t chars;
    std::size_t textOffset;
  };

  bool push(const Node& node) {
    if (++values_ > kMaxValues) {
      refusal_ = Refusal::TooManyValues;
      return false;
    }
    pending_.push_back(node);
    return true;
  }

  Node text(std::string_view value) {
    Node node;
    node.type = Type::String;
    node.offset = document_.chars_.size();
    node.count = static_cast<std::uint32_t>(value.size());
    document_.chars_ += value;
    return node;
  }

  bool fits(std::size_t count) {
    if (count <= kMaxCount) return true;
    refusal_ = Refusal::TooLarge;
    return false;
  }

  bool open(Type type, std::size_t at) {
    if (opened_.size() >= kMaxDepth) {
      refusal_ = Refusal::TooDeep;
      return false;
    }
    opened_.push_back({type, pending_.size(), document_.nodes_.size(), document_.chars_.size(), at});
    return true;
  }

  // `width`: nodes per child (an object's member is a name and a value).
  bool close(std::size_t width, std::size_t end) {
    const Open level = opened_.back();
    opened_.pop_back();
    const std::size_t count = (pending_.size() - level.firstPending) / width;
    if (!fits(count)) return false;
    Node node;
    node.type = level.type;
    node.offset = document_.nodes_.size();
    node.count = static_cast<std::uint32_t>(count);
    document_.nodes_.insert(document_.nodes_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(level.firstPending),
                            pending_.end());
    pending_.resize(level.firstPending);
    if (visit_ && opened_.size() + 1 == visitDepth_ && opened_.back().type == Type::Object) {
      (*visit_)(memberName(opened_.size() - 1), memberName(opened_.size()), Value(&document_, &node), level.textOffset,
                end - level.textOffset);
      document_.nodes_.resize(level.nodes);
      document_.chars_.resize(level.chars);
      node.deferred = true;
      node.offset = level.textOffset;
      node.count = static_cast<std::uint32_t>(end - level.textOffset);
    }
    return push(node);
  }

  // The name of the member that the container opened at `depth` is the
  // value of (the outermost is depth 0); empty when it is no member.
  std::string_view memberName(std::size_t depth) const {
    if (depth == 0 || depth > opened_.size() || opened_[depth - 1].type != Type::Object) return {};
    const Node& name = pending_[(depth < opened_.size() ? opened_[depth].firstPending : pending_.size()) - 1];
    return std::string_view(document_.chars_).substr(name.offset, name.count);
  }

  JsonDocument& document_;
  const std::size_t visitDepth_;
  const Visitor* visit_;
  std::vector<Node> pending_;
  std::vector<Open> opened_;
  Refusal refusal_ = Refusal::NotJson;
  std::size_t values_ = 0;
};

std::optional<JsonDocument> JsonDocument::parse(std::string_view text, Refusal* refusal) {
  return read(text, 0, nullptr, refusal);
}

std::optional<JsonDocument> JsonDocument::parseVisiting(std::string_view text, std::size_t depth, const Visitor& visit,
                                                        Refusal* refusal) {
  return read(text, depth, &visit, refusal);
}

std::optional<JsonDocument> JsonDocument::read(std::string_view text, std::size_t visitDepth, const Visitor* visit,
                                               Refusal* refusal) {
  JsonDocument document;
  if (!visit) {
    // Movies written compact hold a value or a name in about every 7 bytes
    // and a character of text in about every 1.8: room for both without
    // growing.
    document.nodes_.reserve(text.size() / 6 + 16);
    document.chars_.reserve(text.size() * 3 / 5 + 16);
  }
  Builder builder(document, visitDepth, visit);
  if (!readJson(text, builder) || !builder.finish()) {
    if (refusal) *refusal = builder.refusal();
    return std::nullopt;
  }
  return document;
}

JsonDocument::Type JsonDocument::Value::type() const { return node_->type; }

double JsonDocument::Value::asDouble() const {
  switch (node_->type) {
    case Type::Integer: return static_cast<double>(node_->integer);
    case Type::Unsigned: return static_cast<double>(node_->unsignedInteger);
    default: return node_->number;
  }
}

std::int64_t JsonDocument::Value::asInteger() const {
  return node_->type == Type::Unsigned ? static_cast<std::int64_t>(node_->unsignedInteger) : node_->integer;
}

std::uint64_t JsonDocument::Value::asUnsigned() const { return node_->unsignedInteger; }

bool JsonDocument::Value::asBoolean() const { return node_->boolean; }

std::string_view JsonDocument::Value::asString() const {
  return std::string_view(document_->chars_).substr(node_->offset, node_->count);
}

std::size_t JsonDocument::Value::size() const { return node_->deferred ? 0 : node_->count; }

const JsonDocument::Node& JsonDocument::Value::child(std::size_t index) const {
  return document_->nodes_[node_->offset + index];
}

JsonDocument::Value JsonDocument::Value::operator[](std::size_t index) const { return Value(document_, &child(index)); }

std::string_view JsonDocument::Value::key(std::size_t index) const {
  return Value(document_, &child(2 * index)).asString();
}

JsonDocument::Value JsonDocument::Value::member(std::size_t index) const {
  return Value(document_, &child(2 * index + 1));
}

bool JsonDocument::Value::isDeferred() const { return node_->deferred; }
std::size_t JsonDocument::Value::textOffset() const { return node_->offset; }
std::size_t JsonDocument::Value::textLength() const { return node_->count; }

JsonDocument::Value JsonDocument::Value::find(std::string_view name) const {
  const Node* members = document_->nodes_.data() + node_->offset;
  const char* chars = document_->chars_.data();
  for (std::size_t i = size(); i-- > 0;) {
    const Node& key = members[2 * i];
    if (key.count == name.size() && std::memcmp(chars + key.offset, name.data(), name.size()) == 0) {
      return Value(document_, &members[2 * i + 1]);
    }
  }
  return Value();
}

}  // namespace rs
