#pragma once
// The persistent doubly linked list of the player record. Its order and membership live in the
// store beside the elements' own entries (list key L):
//   L_Origin  string   key of the first element; absent when the list is empty
//   L_MaxId   int      the next element id (ids are never reused)
//   L_i       -        element i: its value (SInt, SString) or, for a record, its members L_i_<name>
//   L_i_n     string   key of the next element; absent for the last one
//   L_i_p     string   key of the previous element; absent for the first one
// Every relink is written through when it is made. Inside a transaction scope the list keeps what
// it needs to go back to its order before the scope (removed elements stay alive until the scope
// ends), so a failed commit leaves memory as the file is. Main thread only.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "engine/scene/Log.h"
#include "game/data/SBase.h"

template <class T>
class SLinkList : public SBase {
  static_assert(std::is_base_of_v<SBase, T> && std::is_default_constructible_v<T>,
                "list elements are persistent objects with a parameterless constructor");

 public:
  static constexpr const char* OriginStrFormat = "{0}_Origin";
  static constexpr const char* NextFormat = "{0}_n";
  static constexpr const char* PreviousFormat = "{0}_p";
  static constexpr const char* KeyFormat = "{0}_{1}";
  static constexpr const char* MaxIdFormat = "{0}_MaxId";

  class Node {
   public:
    Node(StorageBase* store, std::unique_ptr<T> data) : sb(store), m_data(std::move(data)) {}
    const std::string& Key() const { return m_data->Key(); }
    T* Data() const { return m_data.get(); }

    Node* Next() const { return _Next; }
    Node* Previous() const { return _Previous; }
    // Links written through: the entry Key_n / Key_p names the neighbour or is deleted.
    void SetNext(Node* n) { Link(_Next, n, "_n"); }
    void SetPrevious(Node* n) { Link(_Previous, n, "_p"); }
    // Links in memory only, while the list is read back.
    void InitNext(Node* n) { _Next = n; }
    void InitPrevious(Node* n) { _Previous = n; }
    // Removes the element's entries and both link entries.
    void Delete() {
      m_data->Delete();
      sb->Delete(Key() + "_n");
      sb->Delete(Key() + "_p");
    }

   private:
    void Link(Node*& slot, Node* n, const char* suffix) {
      if (slot == n) return;
      slot = n;
      if (n != nullptr) {
        sb->SetSrting(Key() + suffix, n->Key());
      } else {
        sb->Delete(Key() + suffix);
      }
    }

    StorageBase* sb;
    Node* _Next = nullptr;
    Node* _Previous = nullptr;
    std::unique_ptr<T> m_data;
  };

  SLinkList() = default;
  ~SLinkList() override {
    FreeNodes();
    FreeRemoved();
  }

  int32_t Count() const { return m_count; }

  // A new element at the end (or the front), all of its values at their defaults.
  T* AddLast() {
    KeepForUndo();
    Node* node = new Node(sb, CeartNew());
    if (last != nullptr) {
      last->SetNext(node);
      node->SetPrevious(last);
    } else {
      SetFirst(node);
    }
    last = node;
    ++m_count;
    return node->Data();
  }

  T* AddFirst() {
    KeepForUndo();
    Node* node = new Node(sb, CeartNew());
    if (m_first != nullptr) {
      m_first->SetPrevious(node);
      node->SetNext(m_first);
      SetFirst(node);
    } else {
      SetFirst(node);
      last = node;
    }
    ++m_count;
    return node->Data();
  }

  // Removes the first element whose key is d's key, with all of its entries; the element object
  // is destroyed. Nothing happens when it is not in the list.
  void Remove(const T* d) {
    Node* node = FindNode(d);
    if (node == nullptr) return;
    KeepForUndo();
    Node* previous = node->Previous();
    Node* next = node->Next();
    if (previous != nullptr) previous->SetNext(next);
    if (next != nullptr) next->SetPrevious(previous);
    if (node == m_first) SetFirst(next);
    if (node == last) last = previous;
    --m_count;
    node->Delete();
    Discard(node);
  }

  // A snapshot from head to tail.
  std::vector<T*> ToList() const {
    std::vector<T*> items;
    items.reserve(static_cast<size_t>(m_count));
    for (Node* n = m_first; n != nullptr; n = n->Next()) items.push_back(n->Data());
    return items;
  }

  template <class Pred>
  T* Find(Pred match) const {
    for (Node* n = m_first; n != nullptr; n = n->Next()) {
      if (match(*n->Data())) return n->Data();
    }
    return nullptr;
  }

  // Calls `action` from the head on and stops at the first false.
  template <class Pred>
  void ForEach(Pred action) const {
    for (Node* n = m_first; n != nullptr; n = n->Next()) {
      if (!action(*n->Data())) return;
    }
  }

  // Moves d directly before the element that stands at `index` (0 = head).
  void MoveTo(const T* d, int32_t index) {
    Node* node = FindNode(d);
    if (index < 0 || index >= m_count || node == nullptr) return;
    Node* target = GetNode(index);
    if (target == nullptr || target == node) return;
    KeepForUndo();
    std::vector<Node*> order = Nodes();
    order.erase(std::find(order.begin(), order.end(), node));
    order.insert(std::find(order.begin(), order.end(), target), node);
    Relink(order);
  }

  // The two elements exchange their places.
  void Switch(const T* d1, const T* d2) {
    Node* a = FindNode(d1);
    Node* b = FindNode(d2);
    if (a == nullptr || b == nullptr || a == b) return;
    KeepForUndo();
    std::vector<Node*> order = Nodes();
    std::iter_swap(std::find(order.begin(), order.end(), a), std::find(order.begin(), order.end(), b));
    Relink(order);
  }

  // Removes every element with its entries, the origin and the id counter.
  void Delete() override {
    if (sb == nullptr) return;
    KeepForUndo();
    for (Node* n = m_first; n != nullptr; n = n->Next()) n->Delete();
    std::vector<Node*> nodes = Nodes();
    SetFirst(nullptr);
    last = nullptr;
    sb->Delete(MaxIDKey);
    for (Node* n : nodes) Discard(n);
    m_count = 0;
    maxid = 0;
  }

 protected:
  void Write() override {}

  void Read() override {
    FreeNodes();
    originkey = key + "_Origin";
    m_origin = sb->GetSrting(originkey, "");
    MaxIDKey = key + "_MaxId";
    maxid = sb->GetInt(MaxIDKey, 0);
    if (m_origin.empty()) return;
    // A damaged store could chain back onto itself; the walk stops at the first repeat instead of
    // running forever.
    std::unordered_set<std::string> seen;
    Node* previous = nullptr;
    for (std::string k = m_origin; !k.empty(); k = sb->GetSrting(k + "_n", "")) {
      if (!seen.insert(k).second) {
        CM_LOG_WARN("DATA", "list %s links back to %s; reading stops there", key.c_str(), k.c_str());
        break;
      }
      auto data = std::make_unique<T>();
      data->Init(sb, k);
      Node* node = new Node(sb, std::move(data));
      if (previous == nullptr) {
        SetFirst(node);
      } else {
        node->InitPrevious(previous);
        previous->InitNext(node);
      }
      ++m_count;
      previous = node;
      // A counter behind the ids in use (lost or hand-edited) would hand out a live element's id
      // again and splice two elements into one.
      if (k.size() > key.size() + 1 && k.compare(0, key.size() + 1, key + "_") == 0) {
        const std::string id = k.substr(key.size() + 1);
        if (!id.empty() && id.size() < 10 && id.find_first_not_of("0123456789") == std::string::npos) {
          maxid = std::max(maxid, static_cast<int32_t>(std::stol(id)) + 1);
        }
      }
    }
    last = previous;
  }

 private:
  // On the first change inside a transaction scope: remember the order, the counter and the
  // origin; a failed commit brings them back (elements added in the scope go, removed ones
  // return), and the scope's end frees the elements removed for good.
  void KeepForUndo() {
    if (sb == nullptr || m_keptForScope || !sb->InTransaction()) return;
    m_keptForScope = true;
    sb->AtScopeEnd([this, order = Nodes(), id = maxid, origin = m_origin](bool committed) {
      if (!committed) Restore(order, id, origin);
      m_keptForScope = false;
      FreeRemoved();
    });
  }

  void Restore(const std::vector<Node*>& order, int32_t id, const std::string& origin) {
    std::unordered_set<Node*> keep(order.begin(), order.end());
    std::vector<Node*> all = Nodes();
    all.insert(all.end(), m_removed.begin(), m_removed.end());
    m_removed.clear();
    for (Node* n : all)
      if (keep.find(n) == keep.end()) delete n;
    for (size_t i = 0; i < order.size(); ++i) {
      order[i]->InitPrevious(i > 0 ? order[i - 1] : nullptr);
      order[i]->InitNext(i + 1 < order.size() ? order[i + 1] : nullptr);
    }
    m_first = order.empty() ? nullptr : order.front();
    last = order.empty() ? nullptr : order.back();
    m_count = static_cast<int32_t>(order.size());
    maxid = id;
    m_origin = origin;
  }

  // A node taken out of the list: freed now, or at the end of the open scope.
  void Discard(Node* node) {
    if (m_keptForScope) {
      m_removed.push_back(node);
    } else {
      delete node;
    }
  }

  void FreeRemoved() {
    for (Node* n : m_removed) delete n;
    m_removed.clear();
  }

  void SetFirst(Node* n) {
    if (n == m_first) return;
    m_first = n;
    if (n == nullptr) {
      m_origin.clear();
      sb->Delete(originkey);
    } else {
      m_origin = n->Key();
      sb->SetSrting(originkey, m_origin);
    }
  }

  int32_t MaxID() {
    const int32_t id = maxid;
    ++maxid;
    sb->SetInt(MaxIDKey, maxid);
    return id;
  }

  std::unique_ptr<T> CeartNew() {
    auto data = std::make_unique<T>();
    data->Init(sb, key + "_" + std::to_string(MaxID()));
    return data;
  }

  Node* FindNode(const T* d) const {
    if (d == nullptr) return nullptr;
    for (Node* n = m_first; n != nullptr; n = n->Next()) {
      if (n->Key() == d->Key()) return n;
    }
    return nullptr;
  }

  Node* GetNode(int32_t index) const {
    if (index >= m_count) return nullptr;
    Node* n = m_first;
    for (int32_t i = 0; i < index && n != nullptr; ++i) n = n->Next();
    return n;
  }

  std::vector<Node*> Nodes() const {
    std::vector<Node*> nodes;
    for (Node* n = m_first; n != nullptr; n = n->Next()) nodes.push_back(n);
    return nodes;
  }

  // Brings every link, the head and the tail to `order`; links that already hold are not written.
  void Relink(const std::vector<Node*>& order) {
    for (size_t i = 0; i < order.size(); ++i) {
      order[i]->SetPrevious(i > 0 ? order[i - 1] : nullptr);
      order[i]->SetNext(i + 1 < order.size() ? order[i + 1] : nullptr);
    }
    SetFirst(order.empty() ? nullptr : order.front());
    last = order.empty() ? nullptr : order.back();
  }

  // In memory only; the store keeps its entries.
  void FreeNodes() {
    for (Node* n = m_first; n != nullptr;) {
      Node* next = n->Next();
      delete n;
      n = next;
    }
    m_first = nullptr;
    last = nullptr;
    m_count = 0;
  }

  Node* m_first = nullptr;
  Node* last = nullptr;
  int32_t m_count = 0;
  std::string originkey;
  std::string m_origin;
  int32_t maxid = 0;
  std::string MaxIDKey;
  bool m_keptForScope = false;
  std::vector<Node*> m_removed;  // taken out inside the open scope, freed when it ends
};
